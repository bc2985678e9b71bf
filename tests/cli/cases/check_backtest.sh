# zorvane-cli check and backtest: a draw, or a history of draws, against a scheme.
r201="keep:201:复式 0123456789,0123456789,345"
r501="drop:501:大=2"

# 12395 at three stars stands for 395: two big digits, so the excluded row holds it and fails it.
check "check a miss names the failing row" 0 $'pass\tkeep:201:复式 0123456789,0123456789,345\nfail\tdrop:501:大=2\nmiss\n' \
    -- check --stars 3 --draw 12395 "$r201" "$r501"
check "check a hit" 0 $'pass\tkeep:201:复式 0123456789,0123456789,345\npass\tdrop:501:大=2\nhit\n' \
    -- check --stars 3 --draw 12345 "$r201" "$r501"
check "check 前 takes the first digits" 0 $'pass\tkeep:201:复式 0123456789,0123456789,345\npass\tdrop:501:大=2\nhit\n' \
    -- check --stars 3 --draw 12395 --positions 前 "$r201" "$r501"
check "check 中 at three stars" 0 $'fail\tkeep:201:复式 0123456789,0123456789,345\npass\tdrop:501:大=2\nmiss\n' \
    -- check --stars 3 --draw 12395 --positions 中 "$r201" "$r501"
check "check a draw of the star count is used as it is" 0 $'fail\tdrop:501:大=2\nmiss\n' \
    -- check --stars 3 --draw 395 --positions 前 "$r501"
check "check full-width digits" 0 $'pass\tdrop:501:大=2\nhit\n' -- check --stars 3 --draw １２３４５ "$r501"
check "check rows from a file" 0 $'pass\tkeep:201:复式 3,4,5\nhit\n' \
    -- check --stars 3 --draw 345 --rows - < <(printf 'keep:201:复式 3,4,5\n')
check "check no rows: the result is empty" 0 $'miss\n' -- check --stars 2 --draw 07
check "check 反集 turns the hit into a miss" 0 $'pass\tkeep:201:复式 3,4,5\nmiss\n' \
    -- check --stars 3 --complement --draw 345 "keep:201:复式 3,4,5"
check "check 并集出号" 0 $'fail\tkeep:201:复式 1,2,3\npass\tkeep:201:复式 3,4,5\nhit\n' \
    -- check --stars 3 --union --draw 345 "keep:201:复式 1,2,3" "keep:201:复式 3,4,5"
check "check 组选 wins in any order" 0 $'pass\tkeep:201:复式 3,4,5\nhit\n' \
    -- check --stars 3 --group --draw 00543 "keep:201:复式 3,4,5"
check "check without 组选 the order counts" 0 $'fail\tkeep:201:复式 3,4,5\nmiss\n' \
    -- check --stars 3 --draw 00543 "keep:201:复式 3,4,5"
check_err "check 中 at four stars, whatever the draw" 2 "中" -- check --stars 4 --positions 中 --draw 12x "$r501"
check_err "check 中 at five stars" 2 "中" -- check --stars 5 --positions 中 --draw 12345
check_err "check an unknown positions word" 2 "--positions" -- check --stars 3 --positions middle --draw 12345
check_err "check letters in the draw" 2 "12a45" -- check --stars 3 --draw 12a45 "$r501"
check_err "check a draw of the wrong length" 2 "4位" -- check --stars 3 --draw 1234 "$r501"
check_err "check a five-star draw of four digits" 2 "1234" -- check --stars 5 --draw 1234
check_err "check a draw with a space" 2 "123 45" -- check --stars 5 --draw "123 45"
check_err "check without a draw" 2 "--draw" -- check --stars 3 "$r501"
check_err "check without stars" 2 "--stars" -- check --draw 12345 "$r501"
check_err "check an unreadable row" 1 "第2行 keep:999:x" -- check --stars 3 --draw 12345 "$r501" "keep:999:x"

# The history holds a BOM, CRLF endings, a header, a comment and every line form.
forms=$'2026001\t12345\thit\n2026002\t12395\tmiss\n2026-12-01 2026003\t12344\thit\n\t12346\tmiss\n第2026005期\t00885\thit\n2026006\t12343\thit\nsummary\t4/6\t200/1000\n'
check "backtest every line form" 0 "$forms" -- backtest --stars 3 --history data/history_forms.txt "$r201" "$r501"
check "backtest 前" 0 $'2026001\t12345\thit\n2026002\t12395\thit\n2026-12-01 2026003\t12344\thit\n\t12346\thit\n第2026005期\t00885\tmiss\n2026006\t12343\thit\nsummary\t5/6\t200/1000\n' \
    -- backtest --stars 3 --positions 前 --history data/history_forms.txt "$r201" "$r501"
check "backtest 组选 coverage counts every ordering" 0 $'\t12345\thit\n\t12354\thit\n\t12346\tmiss\nsummary\t2/3\t6/1000\n' \
    -- backtest --stars 3 --group --history data/history_group.txt "keep:201:复式 3,4,5"
check "backtest at five stars" 0 $'2026001\t12345\thit\n2026002\t12395\tmiss\n2026-12-01 2026003\t12344\tmiss\n\t12346\tmiss\n第2026005期\t00885\tmiss\n2026006\t12343\tmiss\nsummary\t1/6\t1/100000\n' \
    -- backtest --stars 5 --history data/history_forms.txt "keep:201:复式 1,2,3,4,5"
check_err "backtest a bad line names it" 1 "第7行" -- backtest --stars 3 --history data/history_bad_line.txt "$r201" "$r501"
check_err "backtest a history without draws" 1 "中没有开奖号码" -- backtest --stars 3 --history data/history_empty.txt "$r501"
check_err "backtest a missing history" 2 "无法读取 no/such/history" -- backtest --stars 3 --history no/such/history "$r501"
check_err "backtest without a history" 2 "--history" -- backtest --stars 3 "$r501"
check_err "backtest 中 at two stars" 2 "中" -- backtest --stars 2 --positions 中 --history data/history_forms.txt
check_err "backtest an unreadable row" 1 "第1行" -- backtest --stars 3 --history data/history_forms.txt "keep:999:x"

# A history takes the import's options: its columns, its encoding, zero padding.
histories=$(mktemp -d)
r12345="keep:201:复式 1,2,3,4,5"
printf '2026001,12345,67890\n2026002,54321,09876\n' >"$histories/two.csv"
check_err "backtest two columns could be the draw" 1 "two.csv 第2列和第3列都可能是号码，请用 --draw-fields 指定" \
    -- backtest --stars 5 --history "$histories/two.csv" "$r12345"
check "backtest --draw-fields picks the draw" 0 $'2026001\t67890\tmiss\n2026002\t09876\tmiss\nsummary\t0/2\t1/100000\n' \
    -- backtest --stars 5 --history "$histories/two.csv" --draw-fields 3 "$r12345"
printf '2026001,1,2,3,4,5,9,9\n' >"$histories/digits.csv"
check "backtest --draw-fields a run of single digits" 0 $'2026001\t12345\thit\nsummary\t1/1\t1/100000\n' \
    -- backtest --stars 5 --history "$histories/digits.csv" --issue-field 1 --draw-fields 2-6 "$r12345"
printf '[{"qh":"2026001","kj":"12345","sj":"67890"}]' >"$histories/page.json"
check "backtest a JSON field by its name" 0 $'2026001\t12345\thit\nsummary\t1/1\t1/100000\n' \
    -- backtest --stars 5 --history "$histories/page.json" --draw-fields kj "$r12345"
for bad in "page.json/--draw-fields zz/--draw-fields：JSON 记录中没有字段 'zz'" \
    "two.csv/--draw-fields 0/--draw-fields 须为从1起的列号" "two.csv/--draw-fields 3-2/须从小的列号到大的列号" \
    "two.csv/--encoding latin1/--encoding 只能是 utf-8 或 gb18030"; do
    IFS=/ read -r file options message <<<"$bad"
    # shellcheck disable=SC2086
    check_err "backtest $file $options" 2 "$message" \
        -- backtest --stars 5 --history "$histories/$file" $options "$r12345"
done
check_err "backtest import options without a history" 2 "--pad-zeros 只用于 --history" \
    -- backtest --stars 5 --book "$histories/book.txt" --pad-zeros "$r12345"
if printf '第2026001期 12345\n' | iconv -f UTF-8 -t GB18030 >"$histories/gbk.txt" 2>/dev/null; then
    check "backtest a GBK history keeps its labels" 0 $'第2026001期\t12345\thit\nsummary\t1/1\t1/100000\n' \
        -- backtest --stars 5 --history "$histories/gbk.txt" --encoding gbk "$r12345"
    check_err "backtest a GBK history read as UTF-8" 1 "gbk.txt 第1行不是有效的 UTF-8 文本" \
        -- backtest --stars 5 --history "$histories/gbk.txt" --encoding utf-8 "$r12345"
fi
printf '2026001,1234\n2026002,54321\n' >"$histories/short.csv"
check_err "backtest a draw that lost its leading zero" 1 "第1行：开奖号码“1234”只有4位" \
    -- backtest --stars 5 --history "$histories/short.csv" "$r12345"
check "backtest --pad-zeros" 0 $'2026001\t01234\tmiss\n2026002\t54321\tmiss\nsummary\t0/2\t1/100000\n' \
    -- backtest --stars 5 --history "$histories/short.csv" --pad-zeros "$r12345"
rm -rf "$histories"

# A history over 50MB is refused by its size before it is read; from standard input, once read.
big=$(mktemp)
truncate -s 51M "$big"
check_err "backtest a history over 50MB" 1 "无法读取 $big：文件超过 50 MB（53477376 字节）" \
    -- backtest --stars 3 --history "$big" "$r501"
check_err "backtest a history over 50MB from standard input" 1 "无法读取 -：标准输入超过 50 MB" \
    -- backtest --stars 3 --history - "$r501" <"$big"
truncate -s 50M "$big"
check_err "backtest a history of exactly 50MB is read" 1 "是二进制数据" -- backtest --stars 3 --history "$big" "$r501"
rm -f "$big"
check_err "a single-valued option given twice" 2 "--draw 只能给一次" -- check --stars 5 --draw 12345 --draw 67890
