# Inputs that cannot be read, closed streams, failed writes, and real-world list files (byte
# order marks, full-width digits, stray pieces).

odd=$(mktemp -d)
printf '\xef\xbb\xbf123 456 789' >"$odd/bom_a.txt"
printf '\xef\xbb\xbf456 789 111' >"$odd/bom_b.txt"
printf '\xef\xbb\xbfdrop:501:大小 位置 =1 值 =0\r\n' >"$odd/bom_rows.txt"
printf '１２ ３４' >"$odd/full_width.txt"
printf '12 56' >"$odd/plain.txt"
printf '12 345 6 34' >"$odd/stray.txt"
printf '34 56' >"$odd/b.txt"

# check_closed NAME STDERR_SUBSTRING -- ARGS...: standard input closed; exit 2, nothing on stdout.
check_closed() {
    local name=$1 want_err=$2
    shift 3
    local got_out got_err got_status
    got_out=$(cd "$here" && "$cli" "$@" 2>"$odd/err" <&-)
    got_status=$?
    got_err=$(cat "$odd/err")
    if [[ "$got_status" == 2 && -z "$got_out" && "$got_err" == *"$want_err"* ]] &&
        prefixed "$1" "$got_err"; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out], stderr [$got_err])"
    fi
}

# check_full NAME -- ARGS...: standard output cannot take the result; exit 1 with the cause.
check_full() {
    local name=$1
    shift 2
    local got_err got_status
    (cd "$here" && "$cli" "$@" >/dev/full 2>"$odd/err")
    got_status=$?
    got_err=$(cat "$odd/err")
    if [[ "$got_status" == 1 && "$got_err" == "zorvane-cli $1: 无法写出结果：磁盘已满" ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stderr [$got_err])"
    fi
}

# check_warned NAME EXPECTED_STDOUT STDERR -- ARGS...: exit 0, the result, and exactly STDERR.
check_warned() {
    local name=$1 want_out=$2 want_err=$3
    shift 4
    local got_out got_err got_status
    got_out=$(cd "$here" && "$cli" "$@" 2>"$odd/err")
    got_status=$?
    got_err=$(cat "$odd/err")
    if [[ "$got_status" == 0 && "$got_out" == "$want_out" && "$got_err" == "$want_err" ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out], stderr [$got_err])"
    fi
}

for dir_args in "merge --op union data data/merge_b2.txt" \
    "convert --item 二星转三星 --groups 百十 --hits 1 data" "generate --stars 2 --rows data"; do
    # shellcheck disable=SC2086
    check_err "a directory as input: ${dir_args%% *}" 2 "无法读取 data：这是一个文件夹" -- $dir_args
done
check_err "a read error" 2 "无法读取 /proc/self/mem：读取出错" -- merge --op union /proc/self/mem data/merge_b2.txt
check_err "rows file missing" 2 "无法读取 no/such/file：文件不存在" -- generate --stars 2 --rows no/such/file
check_closed "closed stdin, rows" "无法读取 -：标准输入已关闭" -- generate --stars 2 --count --rows -
check_closed "closed stdin, merge" "无法读取 -：标准输入已关闭" -- merge --op union - data/merge_b2.txt
check_err "rows from stdin twice" 2 "无法读取 -：标准输入只能读取一次" -- generate --stars 2 --rows - --rows -
check_err "stdin is a directory" 2 "无法读取 -：这是一个文件夹" -- merge --op union - data/merge_b2.txt < "$here/data"

check "byte order marks" 0 "456 789 " -- merge --op intersection "$odd/bom_a.txt" "$odd/bom_b.txt"
check "byte order mark in a rows file" 0 $'100注\n' -- generate --stars 2 --count --rows "$odd/bom_rows.txt"
check "full-width digits" 0 "12 34 56 " -- merge --op union "$odd/full_width.txt" "$odd/plain.txt"
check_warned "stray pieces are named" "12 34 56 " \
    "zorvane-cli merge: 警告：$odd/stray.txt 中有 2 个不是 2 位数字的号码，不参与合并：345 6" \
    -- merge --op union "$odd/stray.txt" "$odd/b.txt"
# Only the numbers take part: "345" would otherwise hold the projections 34 and 45.
check_warned "stray pieces in a conversion" "112 122 334 344 " \
    "zorvane-cli convert: 警告：$odd/stray.txt 中有 2 个不是 2 位数字的号码，不参与转换：345 6" \
    -- convert --item 二星转三星 --groups 百十,百个,十个 --hits 2 "$odd/stray.txt"

check_full "generate into a full disk" -- generate --stars 2 "keep:201:复式 0123456789,0123456789"
check_full "merge into a full disk" -- merge --op union data/merge_a2.txt data/merge_b2.txt
check_full "convert into a full disk" -- convert --item 二星转三星 --groups 百十 --hits 1 data/convert_12.txt

# Texts quoted back stay short and printable, however long or binary they were.
long_row="keep:201:复式 $(printf '0%.0s' {1..100000})"
long_err=$(cd "$here" && "$cli" generate --stars 2 --count "$long_row" 2>&1 >/dev/null)
if [[ ${#long_err} -lt 400 && $long_err == *"第1行 keep:201:复式 000"*"…："* ]]; then
    pass=$((pass + 1))
else
    fail=$((fail + 1))
    echo "FAIL: a long row is quoted short (${#long_err} characters)"
fi
printf 'keep:501:\001\377x\n' >"$odd/binary_rows.txt"
binary_err=$(cd "$here" && "$cli" generate --stars 2 --rows "$odd/binary_rows.txt" 2>&1 >/dev/null)
if [[ $binary_err == *"未知的选项"* ]] && ! LC_ALL=C grep -q $'[\x01\xff]' <<<"$binary_err"; then
    pass=$((pass + 1))
else
    fail=$((fail + 1))
    echo "FAIL: a binary row is quoted printable ($binary_err)"
fi

# Devices and FIFOs are refused at once by their type, never read or waited on; every input option
# and argument is held to the same rule, and a missing file is a usage error for each of them.
mkfifo "$odd/fifo"
for args in "merge --op union /dev/zero data/merge_b2.txt" "convert --item 二星转三星 --groups 百十 --hits 1 /dev/zero" \
    "generate --stars 2 --rows /dev/zero" "backtest --stars 2 --history /dev/zero"; do
    # shellcheck disable=SC2086
    check_err "a device: ${args%% *}" 2 "无法读取 /dev/zero：这是一个设备" -- $args
done
for args in "merge --op union $odd/fifo data/merge_b2.txt" "generate --stars 2 --rows $odd/fifo" \
    "backtest --stars 2 --history $odd/fifo" "generate --scheme $odd/fifo"; do
    # shellcheck disable=SC2086
    check_err "a FIFO without a writer: ${args%% *} ${args#* }" 2 "这是一个管道（FIFO）" -- $args
done
for args in "generate --scheme no/such/file" "generate --stars 2 --rows no/such/file" \
    "backtest --stars 2 --history no/such/file" "merge --op union no/such/file data/merge_b2.txt"; do
    # shellcheck disable=SC2086
    check_err "a missing file: ${args}" 2 "no/such/file：文件不存在" -- $args
done
check_err "standard input named by two options" 2 "标准输入只能读取一次" -- backtest --stars 2 --history - --rows -
check_err "a single-valued option twice" 2 "--stars 只能给一次" -- generate --stars 2 --stars 3 --count

# A row of a rows file is named by the line of the file that holds it.
printf 'keep:201:复式 0123456789,0123456789\n\n\nkeep:999:x\n' >"$odd/rows4.txt"
check_err "a rows file's row names its line" 1 "$odd/rows4.txt 第4行 keep:999:x" -- generate --stars 2 --count "keep:201:复式 1,2" --rows "$odd/rows4.txt"
printf 'keep:201:复式 0123456789,0123456789\nnot a row\n' >"$odd/rows2.txt"
check_err "a malformed line of a rows file names its line" 2 "$odd/rows2.txt 第2行" -- generate --stars 2 --rows "$odd/rows2.txt"

# A short draw after a five-digit field is ambiguous below five stars; a five-digit draw is not.
# In a column beside the draws, the short values are a trailing column (a sum) at three and five
# stars; at two stars either column could be the draw and the guess asks.
printf '2026001,12345,15\n' >"$odd/sum_column.txt"
printf '2026001,12345\n' >"$odd/plain_draw.txt"
printf '2026001 12345 15\n12345\n' >"$odd/sum_column_mixed.txt"
check_err "two stars: a trailing column is ambiguous" 1 "第1行：开奖号码不明确：12345 还是 15" -- backtest --stars 2 --history "$odd/sum_column_mixed.txt"
check_err "two stars: a column of sums makes the guess uncertain" 1 "第2列和第3列都可能是号码" -- backtest --stars 2 --history "$odd/sum_column.txt"
check "three stars: a trailing column is not read" 0 $'2026001\t12345\tmiss\nsummary\t0/1\t0/1000\n' -- backtest --stars 3 --history "$odd/sum_column.txt"
check "five stars: a trailing column is not read" 0 $'2026001\t12345\tmiss\nsummary\t0/1\t0/100000\n' -- backtest --stars 5 --history "$odd/sum_column.txt"
check "two stars: a five-digit draw reads" 0 $'2026001\t12345\thit\nsummary\t1/1\t100/100\n' -- backtest --stars 2 --history "$odd/plain_draw.txt" "keep:201:复式 0123456789,0123456789"
printf '\xff\xfe2\x000\x002\x006\x00 \x001\x002\x003\x00\n\x00' >"$odd/utf16.txt"
check "a UTF-16 history with its byte order mark reads" 0 $'2026\t123\tmiss\nsummary\t0/1\t0/1000\n' -- backtest --stars 3 --history "$odd/utf16.txt"
# A GBK history reads with its Chinese labels intact; a history of two encodings is refused.
printf '期号 开奖号码\n第2026001期 12345\n第2026002期 54321\n' | iconv -f UTF-8 -t GB18030 >"$odd/gbk.txt"
check "a GBK history reads" 0 $'第2026001期\t12345\tmiss\n第2026002期\t54321\tmiss\nsummary\t0/2\t0/1000\n' -- backtest --stars 3 --history "$odd/gbk.txt"
{ printf '期号 开奖号码 备注\n'; printf '2026001 12345 第一期\n' | iconv -f UTF-8 -t GB18030; } >"$odd/mixed.txt"
check_err "a history of mixed encodings is refused" 1 "混用了多种编码：第1行是 UTF-8，第2行不是" -- backtest --stars 3 --history "$odd/mixed.txt"

# Running out of memory is reported, not a crash, and leaves nothing on stdout. A sanitizer's
# allocator reports it its own way, so only the plain program is held to this.
if [[ ${ZORVANE_SANITIZED:-0} != 1 ]]; then
    awk 'BEGIN { for (i = 0; i < 1000000; ++i) printf "%05d ", i % 100000 }' >"$odd/large_list.txt"
    printf '#!/bin/sh\nulimit -v 16000\nexec "%s" "$@"\n' "$cli" >"$odd/small_memory"
    chmod +x "$odd/small_memory"
    real_cli=$cli
    cli=$odd/small_memory
    check_err "out of memory is said, not a crash" 1 "内存不足" -- merge --op union "$odd/large_list.txt" "$odd/large_list.txt"
    cli=$real_cli
fi

rm -rf "$odd"
