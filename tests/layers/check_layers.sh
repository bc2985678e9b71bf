#!/usr/bin/env bash
# The core's layers look only down: each folder may include the folders listed for it and no
# other, and no core folder includes Qt. A violation names the file, the line and the include.
#   engine <- panel <- conditions <- editing <- front ends (cli, ui, app, web); merge, backtest,
#   scheme, draws <- engine; files alone, used by backtest, scheme, draws and the front ends;
#   backtest reads its histories through draws; stats <- draws; editing also builds on backtest,
#   scheme, draws and stats
#
# Given the build's list of core libraries (core_libraries.tsv, written by CMake at generate time:
# layer, library file, sources), the build is held to the same layers: each library compiles only
# its own folder's sources, needs no symbol that only a library it may not use defines, and no two
# libraries both define the same function or object.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
libraries=${2:-}
cd "$root"

declare -A allowed=(
    [engine]="engine"
    [files]="files"
    [panel]="panel engine"
    [conditions]="conditions panel engine"
    [merge]="merge engine"
    [backtest]="backtest engine draws files"
    [scheme]="scheme engine files"
    [draws]="draws engine files"
    [stats]="stats draws engine files"
    [editing]="editing engine panel conditions backtest scheme draws stats files"
    [cli]="cli engine conditions merge backtest scheme draws stats files editing"
    [ui]="ui engine panel conditions merge backtest scheme draws stats files editing"
    [app]="app ui engine conditions files"
    [web]="web engine panel conditions merge backtest scheme draws stats editing"
)
core="engine files panel conditions merge backtest scheme draws stats editing"

status=0
for layer in "${!allowed[@]}"; do
    while IFS=: read -r file line include; do
        folder=${include#*\"}
        folder=${folder%%/*}
        case " ${allowed[$layer]} " in
        *" $folder "*) ;;
        *)
            echo "$file:$line: $layer may not include $folder/: $include"
            status=1
            ;;
        esac
    done < <(grep -rnE '^#include "[a-z_]+/' "$layer" --include='*.h' --include='*.cpp' || true)
done
for layer in $core; do
    if grep -rnE '^#include <Q' "$layer" --include='*.h' --include='*.cpp'; then
        echo "$layer: the core does not use Qt"
        status=1
    fi
done

[[ -z $libraries ]] && exit $status

if [[ ! -r $libraries ]]; then
    echo "$libraries: the build's list of core libraries cannot be read"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sources: a library of a layer compiles its own folder's files and nothing else.
declare -A library
while IFS=$'\t' read -r layer file sources; do
    library[$layer]=$file
    IFS=$'\t' read -r -a list <<<"$sources"
    for source in "${list[@]}"; do
        [[ $source == /* ]] || source=$root/$source
        [[ $source == "$root"/* ]] || continue # generated in the build tree
        relative=${source#"$root"/}
        if [[ ${relative%%/*} != "$layer" ]]; then
            echo "zorvane_$layer compiles $relative: a $layer library holds only $layer/ sources"
            status=1
        fi
    done
done <"$libraries"

# Symbols, one file per layer: every defined one, the strongly defined ones, the undefined ones.
for layer in "${!library[@]}"; do
    if [[ ! -r ${library[$layer]} ]]; then
        echo "${library[$layer]}: not built; build before checking the layers"
        exit 1
    fi
    nm -g --format=posix "${library[$layer]}" | awk -v out="$work/$layer" '
        NF >= 2 && length($2) == 1 {
            if ($2 == "U") { print $1 > (out ".undefined") }
            else {
                print $1 > (out ".defined")
                if ($2 ~ /^[TDBR]$/) { print $1 > (out ".strong") }
            }
        }'
    for kind in undefined defined strong; do
        touch "$work/$layer.$kind"
        sort -u -o "$work/$layer.$kind" "$work/$layer.$kind"
    done
done

for layer in "${!library[@]}"; do
    # What the layer and the layers it may use define.
    for lower in ${allowed[$layer]}; do
        [[ -e $work/$lower.defined ]] && cat "$work/$lower.defined"
    done | sort -u >"$work/reach"
    comm -23 "$work/$layer.undefined" "$work/reach" >"$work/missing"
    for other in "${!library[@]}"; do
        if [[ $layer < $other ]]; then
            while read -r symbol; do
                echo "zorvane_$layer and zorvane_$other both define $(c++filt "$symbol")"
                status=1
            done < <(comm -12 "$work/$layer.strong" "$work/$other.strong")
        fi
        case " ${allowed[$layer]} " in *" $other "*) continue ;; esac
        while read -r symbol; do
            echo "zorvane_$layer needs $(c++filt "$symbol"), which only zorvane_$other defines"
            status=1
        done < <(comm -12 "$work/missing" "$work/$other.defined")
    done
done
exit $status
