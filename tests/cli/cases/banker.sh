# zorvane-cli generate with the banker kinds: 胆码 (101, 102, 103) and 定位胆 (201, 202).
check "101 开奖号 banker with partner" 0 "12 21 " -- generate --stars 2 "keep:101:开奖号 1配2"
check "101 two stars 两码合: pair value banker, a digit partner" 0 "05 50 " -- generate --stars 2 "keep:101:两码合 5配0"
check "103 两码合 胆码" 0 "00 19 28 37 46 55 64 73 82 91 " -- generate --stars 2 "keep:103:两码合 胆码 = 0"
check "103 两码差 胆码" 0 "09 10 21 32 43 54 65 76 87 98 " -- generate --stars 2 "keep:103:两码差 胆码 = 1"
check "102 counts distinct banker digits" 0 $'19注\n' -- generate --stars 2 --count "keep:102:开奖号 1 = 1"
check "102 计重 counts slots" 0 $'18注\n' -- generate --stars 2 --count "keep:102:开奖号 1 = 1 计重"
check "102 计重 with no hit" 0 $'729注\n' -- generate --stars 3 --count "keep:102:开奖号 1 = 0 计重"
check "102 one banker digit never hits twice without 计重" 0 $'0注\n' -- generate --stars 3 --count "keep:102:开奖号 1 = 2"
check "201 复式" 0 "124 134 " -- generate --stars 3 "keep:201:复式 1,23,4"
check "201 full-width commas" 0 "05 95 " -- generate --stars 2 "keep:201:复式 09，5"
check "202 定位 one row hits" 0 "02 10 11 13 14 15 16 17 18 19 22 32 42 52 62 72 82 92 " -- generate --stars 2 "keep:202:定位 1,2 = 1"
check "202 定位 both rows hit" 0 "12 " -- generate --stars 2 "keep:202:定位 1,2 = 2"
check "202 两码合定位 row 1 of five stars is the pair (2,4)" 0 $'10000注\n' -- generate --stars 5 --count "keep:202:两码合定位 0,,,, = 1"
check "202 两码跨定位 row 4 of four stars" 0 $'1000注\n' -- generate --stars 4 --count "keep:202:两码跨定位 ,,,0 = 1"
check "202 no row selected, P = 0" 0 $'1000注\n' -- generate --stars 3 --count "keep:202:定位 ,, = 0"

# Five rows of kind 202 in one five-star run, several times: each slot must be its own row's list.
rows202=("keep:202:定位 0,,,, = 1" "keep:202:定位 ,0,,, = 1" "keep:202:定位 ,,0,, = 1" "keep:202:定位 ,,,0, = 1" "keep:202:定位 ,,,,0 = 1")
for round in 1 2 3; do
    check "five 202 rows retained (round $round)" 0 "00000 " -- generate --stars 5 "${rows202[@]}"
    check "five 202 rows united (round $round)" 0 $'40951注\n' -- generate --stars 5 --union --count "${rows202[@]}"
    check "one 202 row kept, four excluded (round $round)" 0 $'6561注\n' -- generate --stars 5 --count \
        "keep:202:定位 0,,,, = 1" "drop:202:定位 ,0,,, = 1" "drop:202:定位 ,,0,, = 1" \
        "drop:202:定位 ,,,0, = 1" "drop:202:定位 ,,,,0 = 1"
done

# Texts no builder writes are refused before the run, with the reason (they used to give a list,
# possibly empty).
check_err "101 without 配" 1 "缺少 配" -- generate --stars 3 --count "keep:101:开奖号 12"
check_err "102 without ' = '" 1 "缺少 出次" -- generate --stars 3 --count "keep:102:开奖号 12"
check_err "unknown 出号算法" 1 "合值" -- generate --stars 2 --count "keep:103:合值 胆码 = 1"
check_err "letters in digit sets" 1 "胆码中有无效的字符 a" -- generate --stars 2 "keep:101:开奖号 a1b配2z"
check_err "201 too few fields" 1 "须有 4 个位置" -- generate --stars 4 --count "keep:201:复式 1,2,3"
check_err "201 too many fields" 1 "须有 2 个位置" -- generate --stars 2 --count "keep:201:复式 1,2,3"
check_err "202 without hit counts" 1 "出次为空" -- generate --stars 2 --count "keep:202:定位 1,2 = "
check_err "202 without '='" 1 "缺少 出次" -- generate --stars 2 --count "keep:202:定位 1,2"
check_err "202 too many fields" 1 "须有 2 个位置" -- generate --stars 2 "keep:202:定位 1,2,3,4 = 2"
check_err "202 too few fields" 1 "须有 3 个位置" -- generate --stars 3 --count "keep:202:定位 1 = 1"
