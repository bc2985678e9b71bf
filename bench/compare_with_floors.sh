#!/usr/bin/env bash
# Runs zorvane-cli and a plain floor program for the same job side by side, as whole processes,
# on one core (taskset -c 0) and on two, and prints the medians and the ratios. The floor programs
# (floors/*.c) are built statically here; each floor's output is first checked to be byte for byte
# the program's.
#
#   bench/compare_with_floors.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-21}
cli=$build/zorvane-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for floor in full_list_floor heavy_rows_floor backtest_floor; do
    cc -O2 -static -o "$work/$floor" "$here/floors/$floor.c"
done
cc -O2 -o "$work/side_by_side" "$here/floors/side_by_side.c"

# A history of 10000 five-digit draws, the same every time.
awk 'BEGIN { srand(7); for (i = 0; i < 10000; ++i) printf "%d %05d\n", 2000001 + i, int(rand() * 100000) }' \
    >"$work/history.txt"

all=0123456789
full=(generate --stars 5 "keep:201:复式 $all,$all,$all,$all,$all")
heavy=(generate --stars 5 --complement 'keep:501:2大3小' 'keep:601:3单2双 值 =1,3'
       'drop:701:二码和 值 =5;9;13' 'drop:901:最大跨 值 =3' 'keep:1001:凸型3'
       'drop:101:两码合 13配579' 'keep:102:开奖号 12 = 12' 'drop:202:定位 1,,3,,5 = 3'
       'drop:202:两码差定位 ,4,,6, = 2' 'keep:401:2连 值 =4')
backtest=(backtest --stars 5 --history "$work/history.txt" 'keep:501:2大3小')

same() { # PROGRAM_ARGS... -- FLOOR_ARGS...: both print the same bytes
    local -a a=() b=()
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    b=("$@")
    cmp -s <("${a[@]}") <("${b[@]}") || { echo "the floor's output differs: ${b[0]}"; exit 1; }
}
same "$cli" "${full[@]}" -- "$work/full_list_floor"
same "$cli" "${heavy[@]}" -- "$work/heavy_rows_floor"
same "$cli" "${backtest[@]}" -- "$work/backtest_floor" "$work/history.txt"

pair() { # TITLE PROGRAM_ARGS... -- FLOOR_ARGS...
    local title=$1
    shift
    for cpus in 0 0,1; do
        echo "== $title (cores $cpus)"
        taskset -c "$cpus" "$work/side_by_side" "$runs" "$@"
    done
}
pair "--version against /bin/true" "$cli" --version -- /bin/true
pair "five-star full list" "$cli" "${full[@]}" -- "$work/full_list_floor"
pair "heavy ten rows" "$cli" "${heavy[@]}" -- "$work/heavy_rows_floor"
pair "backtest of 10000 draws, one row" "$cli" "${backtest[@]}" -- \
    "$work/backtest_floor" "$work/history.txt"

# Large runs, measured alone (no floor): peak memory of 80000 five-star rows, and the time of a
# backtest of 58000 three-star rows over 40000 draws. Slow; only when asked.
if [[ ${ZORVANE_BENCH_LARGE:-} == 1 ]]; then
    awk 'BEGIN { for (i = 0; i < 80000; ++i) printf "%s:901:最大跨 值 =%d\n", i % 2 ? "keep" : "drop", i % 10 }' \
        >"$work/rows80000.txt"
    echo "== 80000 five-star rows (peak KB, seconds)"
    /usr/bin/time -f "%M KB %e s" "$cli" generate --stars 5 --count --rows "$work/rows80000.txt"
    awk 'function without(d,   s, k) { s = ""; for (k = 0; k < 10; ++k) if (k != d) s = s k; return s }
         BEGIN { for (i = 0; i < 58000; ++i)
                     printf "%s:201:复式 %s,0123456789,%s\n", i % 3 ? "keep" : "drop",
                            without(i % 10), without(int(i / 10) % 10) }' \
        >"$work/rows58000.txt"
    awk 'BEGIN { srand(11); for (i = 0; i < 40000; ++i) printf "%d %05d\n", 3000001 + i, int(rand() * 100000) }' \
        >"$work/history40000.txt"
    echo "== backtest, 58000 three-star rows x 40000 draws (peak KB, seconds)"
    /usr/bin/time -f "%M KB %e s" "$cli" backtest --stars 3 --history "$work/history40000.txt" \
        --rows "$work/rows58000.txt" >/dev/null
fi
