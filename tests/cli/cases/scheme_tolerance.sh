# zorvane-cli generate with scheme files (--scheme) and 容错 (--tolerance).
schemes=data/schemes
example_rows=("keep:201:复式 0123456789,01234,56789" "drop:701:三码和 值 =10;11")

# A scheme prints exactly what the same settings and rows print on the command line.
plain_example=$(cd "$here" && "$cli" generate --stars 3 --complement --tolerance 0-1 "${example_rows[@]}")
if [[ -z "$plain_example" ]]; then
    fail=$((fail + 1))
    echo "FAIL: the example's command-line run printed nothing"
fi
check "a scheme equals its command line" 0 "$plain_example" -- generate --scheme $schemes/issue_example.scheme
check "a byte order mark and CRLF line ends are read" 0 "$plain_example" -- generate --scheme $schemes/bom_crlf.scheme
check "a matching --stars is accepted" 0 "$plain_example" -- generate --stars 3 --scheme $schemes/issue_example.scheme
check "command-line rows follow the scheme's" 0 \
    "$(cd "$here" && "$cli" generate --stars 3 --complement --tolerance 0-1 "${example_rows[@]}" "drop:201:复式 0,0,0")" \
    -- generate --scheme $schemes/issue_example.scheme "drop:201:复式 0,0,0"
check "--union and --group switch their setting on" 0 \
    "$(cd "$here" && "$cli" generate --stars 2 --union --group "keep:201:复式 1,2" "keep:201:复式 2,3")" \
    -- generate --scheme $schemes/two_star_union.scheme
check "--tolerance on the command line replaces the scheme's" 0 \
    "$(cd "$here" && "$cli" generate --stars 3 --complement "${example_rows[@]}")" \
    -- generate --scheme $schemes/issue_example.scheme --tolerance 0-0

check_err "a row the kind cannot read names line 3" 1 "第3行" -- generate --scheme $schemes/unreadable_row.scheme
check_err "an unknown key names its line" 1 "第2行：未知的设置 colour" -- generate --scheme $schemes/unknown_key.scheme
check_err "a scheme without stars" 1 "stars" -- generate --scheme $schemes/no_stars.scheme
check_err "union and tolerance in a scheme" 1 "第3行：并集出号与容错不能同时使用" -- generate --scheme $schemes/union_and_tolerance.scheme
check_err "a tolerance above the scheme's row count" 1 "第2行：容错上限 3 超过条件行数 1" -- generate --scheme $schemes/tolerance_too_high.scheme
check_err "random bytes" 1 "第2行：不是 UTF-8" -- generate --scheme $schemes/random_bytes.scheme
check_err "a directory" 2 "文件夹" -- generate --scheme $schemes
check_err "a missing file" 2 "方案 $schemes/no-such.scheme：文件不存在" -- generate --scheme $schemes/no-such.scheme
big_scheme=$(mktemp)
{ echo "stars=2"; yes 'keep:201:复式 0123456789,0123456789' | head -c 1100000; } > "$big_scheme"
check_err "a scheme over 1 MB" 1 "超过 1 MB" -- generate --scheme "$big_scheme"
rm -f "$big_scheme"
check_err "a --stars other than the scheme's" 2 "与方案的 3 星不同" -- generate --stars 4 --scheme $schemes/issue_example.scheme
check_err "--scheme without a file" 2 "--scheme 后面缺少取值" -- generate --scheme

# 容错 on the command line.
check "0-0 is the plain run" 0 \
    "$(cd "$here" && "$cli" generate --stars 3 "keep:201:复式 1,2,3" "drop:701:三码和 值 =6")" \
    -- generate --stars 3 --tolerance 0-0 "keep:201:复式 1,2,3" "drop:701:三码和 值 =6"
check "0-0 with only excluded rows is the plain run" 0 \
    "$(cd "$here" && "$cli" generate --stars 2 "drop:201:复式 1,2" "drop:201:复式 3,4")" \
    -- generate --stars 2 --tolerance 0-0 "drop:201:复式 1,2" "drop:201:复式 3,4"
check "HI alone means 0-HI" 0 $'19注\n' -- generate --stars 2 --count --tolerance 1 "keep:201:复式 1,0123456789" "keep:201:复式 0123456789,1"
check "a number failing exactly one of two rows" 0 $'18注\n' -- generate --stars 2 --count --tolerance 1-1 "keep:201:复式 1,0123456789" "keep:201:复式 0123456789,1"
check "complement after 容错" 0 $'81注\n' -- generate --stars 2 --count --complement --tolerance 1 "keep:201:复式 1,0123456789" "keep:201:复式 0123456789,1"
check "no rows with 0-0" 0 $'0注\n' -- generate --stars 4 --count --tolerance 0-0
check_err "--tolerance with --union" 2 "并集出号与容错" -- generate --stars 2 --union --tolerance 1 "keep:201:复式 1,2" "keep:201:复式 3,4"
check_err "--tolerance above the row count" 2 "超过条件行数 1" -- generate --stars 2 --tolerance 0-2 "keep:201:复式 1,2"
check_err "--tolerance with LO above HI" 2 "--tolerance" -- generate --stars 2 --tolerance 2-1 "keep:201:复式 1,2" "keep:201:复式 1,2"
check_err "--tolerance that is not a range" 2 "--tolerance" -- generate --stars 2 --tolerance a-b "keep:201:复式 1,2"
check_err "--tolerance without a value" 2 "--tolerance 后面缺少取值" -- generate --stars 2 --tolerance
