#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (into build-fuzz/) and runs each for a given time, starting from the seed corpus in
# fuzz/corpus/<target>/. What the runs find stays in build-fuzz/corpus/; a crash or a broken
# invariant stops the script with the input in build-fuzz/artifacts/. The targets are those of
# fuzz/targets.txt unless named.
#   scripts/fuzz.sh [SECONDS per target, default 60] [TARGET ...]   (TARGET as merge_fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    while read -r name _; do
        [[ -z $name || $name == \#* ]] || targets+=("${name}_fuzz")
    done <fuzz/targets.txt
fi
scripts/install_deps.sh
build=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_FUZZERS=ON -DZORVANE_BUILD_GUI=OFF -DZORVANE_BUILD_TESTS=OFF \
    -DZORVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    work="$build/corpus/$name"
    mkdir -p "$work"
    rm -f "$build/artifacts/$target-"*
    echo "== $target for ${seconds} s"
    status=0
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$work" "fuzz/corpus/$name" >"$build/$target.log" 2>&1 || status=$?
    grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$build/$target.log" || true
    if ((status != 0)) || compgen -G "$build/artifacts/$target-*" >/dev/null; then
        tail -n 40 "$build/$target.log" >&2
        echo "$target failed (status $status); log in $build/$target.log, inputs in $build/artifacts/" >&2
        exit 1
    fi
done
