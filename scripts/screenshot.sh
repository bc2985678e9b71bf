#!/usr/bin/env bash
# Takes a screenshot of the main window on a virtual display.
#   scripts/screenshot.sh OUTPUT.png [KIND 1-10] [STARS 2-5] [SKIN]
# KIND is the kind label to choose (1 "胆 码" ... 10 "异形态"), STARS the star count; the program
# reads them from ZORVANE_SCREENSHOT_KIND / ZORVANE_SCREENSHOT_STARS, which it uses for nothing
# else. SKIN, when given, is written as pf into a config.ini beside a copy of the program.
# Builds the program first when build/zorvane is missing (BUILD_DIR overrides build/).
#
#   scripts/screenshot.sh --backtest OUTPUT_DIR
# Opens the 历史回测 window on a small history (the chart test of tests/gui) and writes into
# OUTPUT_DIR each chart (chart0 hits, chart1 row pass rates, chart2 and statisticN the statistic
# distributions) and the whole window (window.png).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --backtest ]]; then
    dir=${2:?usage: scripts/screenshot.sh --backtest OUTPUT_DIR}
    build=${BUILD_DIR:-build}
    scripts/install_deps.sh
    if [[ ! -x $build/tests/backtest_window_test ]]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
        cmake --build "$build" -j"$(nproc)" --target backtest_window_test
    fi
    mkdir -p "$dir"
    dir_abs=$(realpath "$dir")
    ZORVANE_CHART_DIR=$dir_abs QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
        "$build/tests/backtest_window_test" chartsSaveAsPng >/dev/null
    echo "wrote $dir_abs/*.png"
    exit 0
fi
out=${1:?usage: scripts/screenshot.sh OUTPUT.png [KIND] [STARS] [SKIN]}
kind=${2:-1}
stars=${3:-2}
skin=${4:-}
build=${BUILD_DIR:-build}
scripts/install_deps.sh
if [[ ! -x $build/zorvane ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" -j"$(nproc)" --target zorvane
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/zorvane" "$work/zorvane"
if [[ -n $skin ]]; then
    printf '[pz]\npf=%s\n' "$skin" >"$work/config.ini"
fi
out_abs=$(realpath -m "$out")
cat >"$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
"$1/zorvane" &
pid=$!
sleep 2
import -window root "$2"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
ZORVANE_SCREENSHOT_KIND=$kind ZORVANE_SCREENSHOT_STARS=$stars QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 760x540x24" bash "$work/shoot.sh" "$work" "$out_abs"
echo "wrote $out_abs"
