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

# A damaged book is named and left in place by a command that only reads it; a change sets it
# aside, named, and never writes over it.
printf 'Zorvane 开奖数据 1\n2026001 1234 - 导入\n' >"$books/damaged.txt"
check_err "draws list a damaged book leaves it" 1 "damaged.txt 已损坏（第2行" -- draws list --book "$books/damaged.txt"
draws_once "draws add to a damaged book sets it aside" 1 "" "已另存为 $books/damaged.txt." -- draws add 2026002 12345 --book "$books/damaged.txt"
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

# draws import: a summary, then what was refused and what conflicts; exit 1 when either.
printf '期号,日期,号码,试机号\n2026001,2026-01-01,12345,111\n2026002,2026-01-02,1234,222\n2026004,2026-01-04,99999,333\n' \
    >"$books/sheet.csv"
imported=$books/imported.txt
draws_once "draws import --dry-run" 1 $'新增 2，未变 0，冲突 0，拒绝 1\n第3行：开奖号码“1234”只有4位（须为5位）；若是表格去掉了开头的0，请选择补零\n试运行：开奖数据未改动\n' \
    "1 行未能读入" -- draws import "$books/sheet.csv" --dry-run --book "$imported"
[[ ! -e $imported ]] && pass=$((pass + 1)) || { fail=$((fail + 1)); echo "FAIL: draws import --dry-run wrote the book"; }
draws_once "draws import the readable lines go in" 1 $'新增 2，未变 0，冲突 0，拒绝 1\n第3行：开奖号码“1234”只有4位（须为5位）；若是表格去掉了开头的0，请选择补零\n' \
    "1 行未能读入" -- draws import "$books/sheet.csv" --book "$imported"
draws_once "draws import --pad-zeros" 0 $'新增 1，未变 2，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/sheet.csv" --pad-zeros --book "$imported"
draws_once "draws add a typed draw" 0 "" "" -- draws add 2026004 11111 --book "$imported"
draws_once "draws import keeps a typed draw" 1 $'新增 0，未变 2，冲突 1，拒绝 0\n冲突 第4行 期号 2026004：保留开奖数据中的 11111（手工），文件中为 99999\n' \
    "1 个冲突保留了开奖数据中的号码" -- draws import "$books/sheet.csv" --pad-zeros --book "$imported"
draws_once "draws import --replace takes the file's" 0 $'新增 0，未变 2，冲突 1，拒绝 0\n冲突 第4行 期号 2026004：改为文件中的 99999，原为 11111（手工）\n' \
    "" -- draws import "$books/sheet.csv" --pad-zeros --replace --book "$imported"
check "draws list after import" 0 $'2026001 12345 2026-01-01\n2026002 01234 2026-01-02\n2026004 99999 2026-01-04\n' \
    -- draws list --book "$imported"

# Import, export, import again: nothing changes.
(cd "$here" && "$cli" draws export "$books/round.csv" --book "$imported")
draws_once "draws import what was exported" 0 $'新增 3，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/round.csv" --book "$books/round.txt"
draws_once "draws import it again" 0 $'新增 0，未变 3，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/round.csv" --book "$books/round.txt"
check "draws the round trip holds the same draws" 0 "$(cd "$here" && "$cli" draws list --book "$imported")"$'\n' \
    -- draws list --book "$books/round.txt"

# Columns: an uncertain guess stops and names the option; the options settle it, JSON by name.
printf '2026001 12345 54321\n2026002 11111 22222\n' >"$books/two.txt"
draws_once "draws import an uncertain guess" 2 "" "第2列和第3列都可能是号码，请用 --draw-fields 指定" \
    -- draws import "$books/two.txt" --book "$books/two_book.txt"
[[ ! -e $books/two_book.txt ]] && pass=$((pass + 1)) || { fail=$((fail + 1)); echo "FAIL: draws an uncertain import wrote the book"; }
draws_once "draws import --draw-fields" 0 $'新增 2，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/two.txt" --draw-fields 3 --book "$books/two_book.txt"
check "draws --draw-fields took the third field" 0 $'2026001 54321\n2026002 22222\n' -- draws list --book "$books/two_book.txt"
printf '2026001\t1\t2\t3\t4\t5\t9\n' >"$books/digits.txt"
draws_once "draws import --draw-fields N-M" 0 $'新增 1，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/digits.txt" --issue-field 1 --draw-fields 3-7 --book "$books/digits_book.txt"
check "draws N-M took those fields" 0 $'2026001 23459\n' -- draws list --book "$books/digits_book.txt"
# A one-digit count before the digits: its header settles it; without the header the reader asks.
printf '期号 注数 万位 千位 百位 十位 个位 日期\n2025194 2 7 0 3 7 1 2025-07-20\n2025195 0 0 1 2 3 4 2025-07-21\n' >"$books/count.txt"
draws_once "draws import a header with a count column" 0 $'新增 2，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/count.txt" --book "$books/count_book.txt"
check "draws the count is no digit of the draw" 0 $'2025194 70371 2025-07-20\n2025195 01234 2025-07-21\n' \
    -- draws list --book "$books/count_book.txt"
tail -n +2 "$books/count.txt" >"$books/count_bare.txt"
draws_once "draws import a count column without a header asks" 2 "" "第2-7列都是一位数字，其中哪几列是号码不明确，请用 --draw-fields 指定" \
    -- draws import "$books/count_bare.txt" --book "$books/count_bare_book.txt"
printf '{"data":[{"qh":"2026010","kj":"1,2,3,4,5","rq":"2026-01-10"},{"qh":2026011,"kj":"54321"}]}' >"$books/page.json"
draws_once "draws import JSON by field names" 0 $'新增 2，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/page.json" --issue-field qh --draw-fields kj --date-field rq --book "$books/json_book.txt"
check "draws the JSON draws" 0 $'2026010 12345 2026-01-10\n2026011 54321\n' -- draws list --book "$books/json_book.txt"
for bad in "--draw-fields 0/从1起的列号" "--draw-fields 3-2/须从小的列号到大的列号" "--issue-field x/'x'" \
    "--encoding latin1/utf-8 或 gb18030"; do
    # shellcheck disable=SC2086
    check_err "draws import ${bad%/*}" 2 "${bad#*/}" -- draws import "$books/two.txt" ${bad%/*} --book "$books/x.txt"
done
check_err "draws import a JSON field that is not there" 2 "没有字段 'nope'" \
    -- draws import "$books/page.json" --draw-fields nope --book "$books/x.txt"
head -c 4096 /dev/urandom >"$books/binary"
printf '\0' >>"$books/binary"
check_err "draws import binary data" 2 "无法导入 $books/binary" -- draws import "$books/binary" --book "$books/x.txt"
check_err "draws import a missing file" 2 "无法读取 $books/none.txt" -- draws import "$books/none.txt" --book "$books/x.txt"
printf '期号,号码\n' >"$books/header_only.csv"
check_err "draws import a file without draws" 1 "中没有开奖号码" -- draws import "$books/header_only.csv" --book "$books/x.txt"
[[ ! -e $books/x.txt ]] && pass=$((pass + 1)) || { fail=$((fail + 1)); echo "FAIL: draws a refused import wrote the book"; }

# GB18030 text, its bytes made here.
if printf '期号 号码\n2026001 12345\n' | iconv -f UTF-8 -t GB18030 >"$books/gbk.txt" 2>/dev/null; then
    draws_once "draws import GB18030" 0 $'新增 1，未变 0，冲突 0，拒绝 0\n' "" \
        -- draws import "$books/gbk.txt" --book "$books/gbk_book.txt"
fi

# The window's book by default: the import goes where the window looks.
draws_once "draws import into the window's book" 0 $'新增 2，未变 0，冲突 0，拒绝 0\n' "" \
    -- draws import "$books/page.json" --date-field rq
check "draws the window's book holds them" 0 $'2026010 12345 2026-01-10\n2026011 54321\n' \
    -- draws list --last 2 --book "$window_book"

unset XDG_DATA_HOME
rm -rf "$books"
