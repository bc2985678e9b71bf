#!/usr/bin/env bash
# The core's layers look only down: each folder may include the folders listed for it and no
# other, and no core folder includes Qt. A violation names the file, the line and the include.
#   engine <- panel <- conditions <- front ends (cli, ui, app); merge, backtest, scheme <- engine;
#   files alone, used by backtest, scheme and the front ends
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

declare -A allowed=(
    [engine]="engine"
    [files]="files"
    [panel]="panel engine"
    [conditions]="conditions panel engine"
    [merge]="merge engine"
    [backtest]="backtest engine files"
    [scheme]="scheme engine files"
    [cli]="cli app engine conditions merge backtest scheme files"
    [ui]="ui app engine panel conditions merge backtest scheme files"
    [app]="app ui engine conditions files"
)
core="engine files panel conditions merge backtest scheme"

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
exit $status
