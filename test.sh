#!/usr/bin/env bash
# Installs what is missing, builds (Release, into build/) and runs every test; builds the web
# edition and drives it in headless Chromium; checks an install into a temporary DESTDIR and the
# Debian package; then the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the threading tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Web edition: built with emscripten, driven in headless Chromium against zorvane-cli"
scripts/web.sh
ZORVANE_CLI=build/zorvane-cli node --test tests/web/

echo "== Install, desktop entry, metainfo and Debian package"
scripts/check_package.sh build

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (core, no GUI)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVANE_BUILD_GUI=OFF \
    -DZORVANE_BUILD_BENCHMARKS=OFF -DZORVANE_SANITIZE=address,undefined
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (threading tests)"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_BUILD_GUI=OFF \
    -DZORVANE_BUILD_BENCHMARKS=OFF -DZORVANE_SANITIZE=thread
cmake --build build-tsan -j"$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -L threads -j"$jobs"

echo "== Fuzzing, 15 s per target (clang, AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/fuzz.sh 15
