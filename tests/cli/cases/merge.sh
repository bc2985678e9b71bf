# zorvane-cli merge and convert: lists read as the merge tool reads its boxes.

# check_stdin NAME EXPECTED_STATUS EXPECTED_STDOUT INPUT -- ARGS...: one run with INPUT on stdin.
check_stdin() {
    local name=$1 want_status=$2 want_out=$3 input=$4
    shift 5
    local got_out got_status
    got_out=$(cd "$here" && printf '%s' "$input" | "$cli" "$@"; printf 'x%s' "$?")
    got_status=${got_out##*x}
    got_out=${got_out%x*}
    if [[ "$got_status" == "$want_status" && "$got_out" == "$want_out" ]]; then
        pass=$((pass + 1))
    else
        fail=$((fail + 1))
        echo "FAIL: $name (status $got_status, stdout [$got_out])"
    fi
}

check "intersection" 0 "34 " -- merge --op intersection data/merge_a2.txt data/merge_b2.txt
check "union" 0 "12 34 56 " -- merge --op union data/merge_a2.txt data/merge_b2.txt
check "A minus B" 0 "12 " -- merge --op a-minus-b data/merge_a2.txt data/merge_b2.txt
check "B minus A" 0 "56 " -- merge --op b-minus-a data/merge_a2.txt data/merge_b2.txt
check_stdin "B from stdin" 0 "12 34 56 " "56，12；34" -- merge --op union data/merge_a2.txt -
check_stdin "A of separators only has no star count" 1 "" $' ,\n' -- merge --op union - data/merge_b2.txt
check_err "star counts differ" 1 "两组号码星数不一致，不能进行合并操作！" -- merge --op union data/merge_a2.txt data/merge_three.txt
check_err "missing op" 2 "--op" -- merge data/merge_a2.txt data/merge_b2.txt
check_err "unknown op" 2 "xor" -- merge --op xor data/merge_a2.txt data/merge_b2.txt
check_err "one file only" 2 "B_FILE" -- merge --op union data/merge_a2.txt
check_err "stdin twice" 2 "无法读取 -：标准输入只能读取一次" -- merge --op union - -
check_err "unreadable file" 2 "no/such/file" -- merge --op union data/merge_a2.txt no/such/file
check_err "unknown merge option" 2 "--fast" -- merge --fast --op union data/merge_a2.txt data/merge_b2.txt

check "two to three, all hits" 0 "012 102 112 120 121 122 123 124 125 126 127 128 129 132 142 152 162 172 182 192 212 312 412 512 612 712 812 912 " -- convert --item 二星转三星 --groups 百十,百个,十个 --hits 1,2,3 data/convert_12.txt
check "two to three, two hits" 0 "112 122 " -- convert --item 二星转三星 --groups 百十,百个,十个 --hits 2 data/convert_12.txt
check_stdin "one group, A from stdin" 0 "00007 10007 20007 30007 40007 50007 60007 70007 80007 90007 " $'0007\r\n' -- convert --item 四星转五星 --groups 千百十个 --hits 1 -
check "no group gives nothing" 0 "" -- convert --item 二星转三星 --groups "" --hits 1 data/convert_12.txt
check "all three-star numbers give every five-star number" 0 "$(seq -f '%05g' 0 99999 | tr '\n' ' ')" -- convert --item 三星转五星 --groups 万千百,万千十,万千个,万百十,万百个,万十个,千百十,千百个,千十个,百十个 --hits 1,2,3,4,5,6,7,8,9,10 data/convert_all3.txt
check_err "star count does not fit the item" 1 "待转换号码和转换选项不符，请检查！" -- convert --item 三星转四星 --groups 千百十 --hits 1 data/convert_12.txt
check_err "unknown item" 2 "五星转六星" -- convert --item 五星转六星 --groups 百十 --hits 1 data/convert_12.txt
check_err "group not offered by the item" 2 "万千" -- convert --item 二星转三星 --groups 百十,万千 --hits 1 data/convert_12.txt
check_err "hit out of range" 2 "11" -- convert --item 二星转三星 --groups 百十 --hits 1,11 data/convert_12.txt
check_err "hit not a number" 2 "x" -- convert --item 二星转三星 --groups 百十 --hits x data/convert_12.txt
check_err "missing hits" 2 "--hits" -- convert --item 二星转三星 --groups 百十 data/convert_12.txt
check_err "missing file" 2 "A_FILE" -- convert --item 二星转三星 --groups 百十 --hits 1

# merge --op count: how many of the lists hold each number (a: 12 34 56, b: 34 56 78, c: 56 34 90).
check "count, in every list" 0 "34 56 " -- merge --op count data/count_a.txt data/count_b.txt data/count_c.txt
check "count, in at least two" 0 "34 56 " -- merge --op count --min 2 data/count_a.txt data/count_b.txt
check "count, in exactly one" 0 "12 78 90 " -- merge --op count --min 1 --max 1 data/count_a.txt data/count_b.txt data/count_c.txt
check "count, the counts" 0 $'12\t1\n34\t3\n56\t3\n78\t1\n90\t1\n' -- merge --op count --counts data/count_a.txt data/count_b.txt data/count_c.txt
check "count, an empty list holds nothing" 0 "" -- merge --op count data/count_a.txt data/count_empty.txt
check "count, an empty list at --min 1" 0 "12 34 56 " -- merge --op count --min 1 data/count_empty.txt data/count_a.txt
check_stdin "count, a list from stdin" 0 "34 56 " "56 34" -- merge --op count data/count_a.txt -
check_err "count, unread pieces are named" 0 "data/count_stray.txt 中有 1 个不是 2 位数字的号码，不参与计数：ab" -- merge --op count --min 2 data/count_empty.txt data/count_stray.txt
check_err "count, mixed star counts name the file" 1 "data/count_three.txt 是 3 星号码，与 data/count_a.txt 的 2 星不一致" -- merge --op count data/count_a.txt data/count_b.txt data/count_three.txt
check_err "count, min above the number of lists" 2 "最少出现次数 3 大于列表数 2" -- merge --op count --min 3 data/count_a.txt data/count_b.txt
check_err "count, max below min" 2 "最多出现次数 1 小于最少出现次数 2" -- merge --op count --min 2 --max 1 data/count_a.txt data/count_b.txt
check_err "count, min not a number" 2 "--min 须是整数" -- merge --op count --min two data/count_a.txt data/count_b.txt
check_err "count, one list" 2 "计数需要 2 到 100 个列表，现有 1 个" -- merge --op count data/count_a.txt
check_err "count, 101 lists" 2 "现有 101 个" -- merge --op count $(printf 'data/count_a.txt %.0s' $(seq 101))
check "count, 100 lists" 0 "12 34 56 " -- merge --op count $(printf 'data/count_a.txt %.0s' $(seq 100))
check_err "min is for count only" 2 "--min 只用于 --op count" -- merge --op union --min 1 data/count_a.txt data/count_b.txt
