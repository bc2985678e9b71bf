#!/usr/bin/env bash
# Builds Zorvane (Release, into build/ or BUILD_DIR) and makes the Debian package
# zorvane_VERSION_ARCH.deb in that folder. Install it with: sudo apt-get install ./build/zorvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
scripts/install_deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target zorvane zorvane-cli
rm -f "$build"/zorvane_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/zorvane_*.deb
