# zorvane-cli stats: the figures of a window of draws. The book holds 12345, 90345 and 77012.
book=data/stats_book.txt
export XDG_DATA_HOME=$(mktemp -d)

# The last draw at two stars 后 is 12: every figure of the shape, worked out by hand (sum 3, span
# 1, 非对子, 大小 0:2, 奇偶 1:1, 质合 2:0, 012路 0:1:1, 和尾 3; ten digits at 9 degrees give 9).
check "stats --json has the documented shape" 0 "$(cat "$here/data/stats_two_stars_last.json")"$'\n' \
    -- stats --book "$book" --stars 2 --last 1 --json
check "stats a range picks its issues" 0 "$(cat "$here/data/stats_two_stars_last.json")"$'\n' \
    -- stats --book "$book" --stars 2 --from 2026003 --to 2026009 --json
check_err "stats on an empty book says how to fill it" 1 "里没有开奖，请先用 draws import" -- stats --stars 3
check_err "stats a book that is not there" 1 "missing_book.txt" -- stats --book data/missing_book.txt
check_err "stats a file that is no book is refused and left in place" 1 "history_forms.txt 已损坏（第1行" -- stats --book data/history_forms.txt
check_err "stats --last and a range" 2 "--last 与 --from/--to" -- stats --book "$book" --last 3 --from 2026001 --to 2026002
check_err "stats --from alone" 2 "--from 与 --to" -- stats --book "$book" --from 2026001
check_err "stats --last 0" 2 "--last 须为正整数" -- stats --book "$book" --last 0
check_err "stats a range after its end" 1 "起始期号 2026003 在结束期号 2026001 之后" -- stats --book "$book" --from 2026003 --to 2026001
check_err "stats an empty range" 1 "之间没有开奖" -- stats --book "$book" --from 2025001 --to 2025009
check_err "stats 中 at two stars" 2 "中" -- stats --book "$book" --stars 2 --positions 中
check_err "stats six stars" 2 "--stars" -- stats --book "$book" --stars 6
