#!/usr/bin/env bash
# zorvane --version prints "zorvane VERSION" and exits 0 without a display: no DISPLAY, no
# WAYLAND_DISPLAY and no offscreen platform, so a program that started its GUI first would fail.
set -uo pipefail
program=${1:?usage: version_test.sh PROGRAM VERSION}
version=${2:?usage: version_test.sh PROGRAM VERSION}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
fail=0
for args in "--version" "-style fusion --version"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" $args 2>"$err")
    status=$?
    if [[ $status -ne 0 || "$out" != "zorvane $version" || -s "$err" ]]; then
        echo "FAIL: zorvane $args: status $status, stdout [$out], stderr [$(cat "$err")]"
        fail=1
    fi
done
# --help, like --version, is answered without a display; the manual page is made from it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" --help 2>"$err")
status=$?
if [[ $status -ne 0 || "$out" != "Usage: zorvane "* || -s "$err" ]]; then
    echo "FAIL: zorvane --help: status $status, stdout [$out], stderr [$(cat "$err")]"
    fail=1
fi
exit $fail
