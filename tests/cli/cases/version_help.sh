# zorvane-cli --version and --help: the answer on stdout, nothing on stderr, status 0.

# check_quiet NAME EXPECTED_STATUS EXPECTED_STDOUT -- ARGS...: as check, and stderr stays empty.
check_quiet() {
    local name=$1 want_status=$2 want_out=$3
    shift 4
    local got_out got_err got_status
    got_out=$(cd "$here" && "$cli" "$@" 2>/tmp/zorvane_cli_err.$$; printf 'x%s' "$?")
    got_status=${got_out##*x}
    got_out=${got_out%x*}
    got_err=$(cat /tmp/zorvane_cli_err.$$)
    rm -f /tmp/zorvane_cli_err.$$
    if [[ "$got_status" == "$want_status" && "$got_out" == "$want_out" && -z "$got_err" ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out], stderr [$got_err])"
    fi
}

check_quiet "version" 0 "zorvane-cli ${ZORVANE_VERSION:?set ZORVANE_VERSION}"$'\n' -- --version

# Help names every command, every option of each and every kind code a row may have; the usage
# shown on an error names every command too.
help=$("$cli" --help 2>/dev/null)
flat=$(tr -s ' \n' '  ' <<<"$help")
for word in generate merge convert --stars --union --complement --group --count --rows --op \
    --item --groups --hits --version check backtest --draw --positions --history --scheme \
    --tolerance "code: 101 102 103 201 202 301 401 501 601 701 801 901 1001"; do
    if [[ "$flat" == *"$word"* ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: --help does not mention $word"
    fi
done
# A history is read alike by draws import and backtest: both list the import options with their help.
for section in "draws import" backtest; do
    text=$(sed -n "/^$section: /,/^\$/p" <<<"$help" | tr -s ' \n' '  ')
    for word in "--encoding E utf-8 or gb18030" "--issue-field N the field of the issue" \
        "--draw-fields N|N-M the field of the draw" "--date-field N the field of the date" "--pad-zeros read a draw"; do
        if [[ "$text" == *"$word"* ]]; then
            pass=$((pass + 1))
        else
            fail=$((fail + 1))
            echo "FAIL: --help of $section does not list $word"
        fi
    done
done
check_quiet "help goes to stdout" 0 "$help"$'\n' -- --help
check_quiet "-h is --help" 0 "$help"$'\n' -- -h
check_err "no command shows the usage" 2 "zorvane-cli convert" --
check_err "unknown option as a command" 2 "没有命令 '--verbose'" -- --verbose
