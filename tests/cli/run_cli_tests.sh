#!/usr/bin/env bash
# End-to-end checks of zorvane-cli: every case runs the real program and compares its
# stdout and exit status. Case files live in tests/cli/cases/*.sh.
set -uo pipefail
cli=${ZORVANE_CLI:?set ZORVANE_CLI to the zorvane-cli program}
here=$(cd "$(dirname "$0")" && pwd)
pass=0
fail=0

# check NAME EXPECTED_STATUS EXPECTED_STDOUT -- ARGS...: a success also leaves stderr empty.
check() {
    local name=$1 want_status=$2 want_out=$3
    shift 4
    local got_out got_status got_err
    got_out=$(cd "$here" && "$cli" "$@" 2>/tmp/zorvane_cli_err.$$; printf x)
    got_err=$(cat /tmp/zorvane_cli_err.$$)
    got_status=$(cd "$here" && "$cli" "$@" >/dev/null 2>&1; echo $?)
    got_out=${got_out%x}
    if [[ "$got_status" == "$want_status" && "$got_out" == "$want_out" &&
          ( "$want_status" != 0 || -z "$got_err" ) ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name"
        echo "  args:     $*"
        echo "  status:   want $want_status, got $got_status"
        echo "  stdout:   want [$want_out]"
        echo "            got  [$got_out]"
        echo "  stderr:   $(cat /tmp/zorvane_cli_err.$$)"
    fi
    rm -f /tmp/zorvane_cli_err.$$
}

# prefixed COMMAND STDERR [WORD]: whether every line of STDERR starts with "zorvane-cli COMMAND: ", as
# every message of a command does ("zorvane-cli draws import: " for a command of two words); a
# message without a command ("zorvane-cli: ") is followed by the usage.
prefixed() {
    local command=$1 text=$2 line
    case "$command ${3-}" in
    "draws import" | "draws list" | "draws add" | "draws remove" | "draws check" | "draws export")
        command="$command $3"
        ;;
    esac
    case $command in
    generate | check | backtest | stats | merge | convert | "draws "*)
        while IFS= read -r line; do
            [[ $line == "zorvane-cli $command: "* ]] || return 1
        done <<<"$text"
        ;;
    *) [[ $text == "zorvane-cli: "* ]] || return 1 ;;
    esac
}

# check_err NAME EXPECTED_STATUS STDERR_SUBSTRING -- ARGS...: a refusal names its cause, each
# line of it after the command's prefix.
check_err() {
    local name=$1 want_status=$2 want_err=$3
    shift 4
    local got_out got_err got_status
    got_out=$(cd "$here" && "$cli" "$@" 2>/tmp/zorvane_cli_err.$$)
    got_status=$?
    got_err=$(cat /tmp/zorvane_cli_err.$$)
    rm -f /tmp/zorvane_cli_err.$$
    if [[ "$got_status" == "$want_status" && -z "$got_out" && "$got_err" == *"$want_err"* ]] &&
        prefixed "${1-}" "$got_err" "${2-}"; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out], stderr [$got_err])"
    fi
}

for cases in "$here"/cases/*.sh; do
    # shellcheck source=/dev/null
    source "$cases"
done

echo "$pass passed, $fail failed"
[[ $fail -eq 0 ]]
