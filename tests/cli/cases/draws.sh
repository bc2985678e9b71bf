# zorvane-cli draws: the player's draw book, by default the window's own in the data folder.
# check runs a command twice; a command that changes the book is run once, through draws_once.
books=$(mktemp -d)
export XDG_DATA_HOME=$books/data
window_book=$books/data/Zorvane/draws.txt

# draws_once NAME STATUS STDOUT STDERR_SUBSTRING -- ARGS...: one run; an empty STDERR_SUBSTRING
# wants stderr empty, any other wants it there, each line prefixed by the command.
draws_once() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4
    shift 5
    local got_out got_err got_status
    (cd "$here" && "$cli" "$@" >"$books/out" 2>"$books/err")
    got_status=$?
    got_out=$(cat "$books/out"; printf x)
    got_out=${got_out%x}
    got_err=$(cat "$books/err")
    if [[ $got_status == "$want_status" && $got_out == "$want_out" ]] &&
        if [[ -z $want_err ]]; then [[ -z $got_err ]]; else
            [[ $got_err == *"$want_err"* ]] && prefixed "$1" "$got_err" "$2"; fi; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out], stderr [$got_err])"
    fi
}

# The window's book is made, folder and all, on the first change.
check "draws list of no book yet" 0 "" -- draws list
draws_once "draws add to the window's book" 0 "" "" -- draws add 2026003 00333 --date 2026-01-03
draws_once "draws add widens YYNNN" 0 "" "" -- draws add 26001 12345
check "draws list ascending with dates when known" 0 $'2026001 12345\n2026003 00333 2026-01-03\n' \
    -- draws list
check "draws list --book names the same book" 0 $'2026001 12345\n2026003 00333 2026-01-03\n' \
    -- draws list --book "$window_book"
check "draws list --last" 0 $'2026003 00333 2026-01-03\n' -- draws list --last 1
check "draws list --last more than held" 0 $'2026001 12345\n2026003 00333 2026-01-03\n' \
    -- draws list --last 9
check_err "draws list --last 0" 2 "--last 须为正整数" -- draws list --last 0
check_err "draws list --last words" 2 "'x'" -- draws list --last x
check_err "draws list stray argument" 2 "多余的参数" -- draws list extra
draws_once "draws check names what is missing" 1 $'缺 2026002\n' "缺 1 期：2026002" -- draws check
draws_once "draws add corrects a draw" 0 "" "" -- draws add 2026001 54321
draws_once "draws add the missing issue" 0 "" "" -- draws add 2026002 22222 --date 2026-01-02
check "draws check a continuous book" 0 $'连续\n' -- draws check
check "draws export to stdout" 0 $'期号,号码,日期,来源\n2026001,54321,,手工\n2026002,22222,2026-01-02,手工\n2026003,00333,2026-01-03,手工\n' \
    -- draws export -
draws_once "draws export to a file" 0 "" "" -- draws export "$books/out.csv"
if [[ $(cat "$books/out.csv") == $'期号,号码,日期,来源\n2026001,54321,,手工\n2026002,22222,2026-01-02,手工\n2026003,00333,2026-01-03,手工' ]]; then
    pass=$((pass + 1))
else
    fail=$((fail + 1))
    echo "FAIL: draws export file [$(cat "$books/out.csv")]"
fi
check_err "draws export where it cannot be written" 1 "无法写入 $books/no/such.csv" \
    -- draws export "$books/no/such.csv"
draws_once "draws remove" 0 "" "" -- draws remove 2026002
draws_once "draws remove what is not there" 1 "" "开奖数据中没有期号 2026002" -- draws remove 2026002
check "draws check a date going back" 1 $'缺 2026002\n' -- draws check
for bad in "2026x01 12345/期号 2026x01" "2026004 1234/号码 1234" "2026004 123456/号码 123456" \
    "1234567890123 12345/期号 1234567890123"; do
    # shellcheck disable=SC2086
    draws_once "draws add refuses ${bad%/*}" 2 "" "${bad#*/}" -- draws add ${bad%/*}
done
draws_once "draws add refuses a date" 2 "" "日期 2026-02-30" -- draws add 2026004 12345 --date 2026-02-30
check_err "draws add one argument" 2 "须给出期号和号码" -- draws add 2026004
check_err "draws remove nothing" 2 "须给出期号" -- draws remove
check_err "draws without a second word" 2 "draws 后面须给出" -- draws
check_err "draws an unknown second word" 2 "没有命令 'draws frob'" -- draws frob
check "draws nothing changed by refusals" 0 $'2026001 54321\n2026003 00333 2026-01-03\n' -- draws list

# Another book by --book; the window's is left alone.
draws_once "draws add --book" 0 "" "" -- draws add 2026007 77777 --book "$books/other.txt"
check "draws list --book" 0 $'2026007 77777\n' -- draws list --book "$books/other.txt"
check_err "draws add --book in a missing folder" 1 "$books/none/b.txt" \
    -- draws add 2026007 77777 --book "$books/none/b.txt"

# A damaged book is set aside, named, and never written over.
printf 'Zorvane 开奖数据 1\n2026001 1234 - 导入\n' >"$books/damaged.txt"
check_err "draws list a damaged book" 1 "已另存为 $books/damaged.txt." -- draws list --book "$books/damaged.txt"
if compgen -G "$books/damaged.txt.*.bad" >/dev/null && [[ ! -e $books/damaged.txt ]]; then
    pass=$((pass + 1))
else
    fail=$((fail + 1))
    echo "FAIL: draws a damaged book is set aside as .bad"
fi
printf 'Zorvane 开奖数据 9\n' >"$books/newer.txt"
draws_once "draws add to a newer book" 1 "" "较新版本" -- draws add 2026001 12345 --book "$books/newer.txt"
[[ $(cat "$books/newer.txt") == "Zorvane 开奖数据 9" ]] && pass=$((pass + 1)) ||
    { fail=$((fail + 1)); echo "FAIL: draws a newer book is left as it was"; }

# The backtest of a book is the backtest of the same draws given as a history.
printf '2026001 12345\n2026002 12395\n2026003 00885\n' >"$books/history.txt"
for line in "2026001 12345" "2026002 12395" "2026003 00885"; do
    # shellcheck disable=SC2086
    (cd "$here" && "$cli" draws add $line --book "$books/book.txt")
done
from_history=$(cd "$here" && "$cli" backtest --stars 3 --history "$books/history.txt" "keep:201:复式 0123456789,0123456789,345")
check "backtest --book equals --history" 0 "$from_history"$'\n' \
    -- backtest --stars 3 --book "$books/book.txt" "keep:201:复式 0123456789,0123456789,345"
check_err "backtest --book and --history" 2 "只能给一个" \
    -- backtest --stars 3 --book "$books/book.txt" --history "$books/history.txt"
check_err "backtest an empty book" 1 "中没有开奖号码" -- backtest --stars 3 --book "$books/empty.txt"

unset XDG_DATA_HOME
rm -rf "$books"
