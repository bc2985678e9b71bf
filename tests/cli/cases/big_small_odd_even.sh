# 大小 (501) and 单双 (601) through zorvane-cli generate.
check "two stars, both digits small" 0 \
    "00 01 02 03 04 10 11 12 13 14 20 21 22 23 24 30 31 32 33 34 40 41 42 43 44 " \
    -- generate --stars 2 keep:501:小数
check "two stars, largest digit is the value" 0 "03 13 23 30 31 32 33 " \
    -- generate --stars 2 "keep:501:胆最大 值 =3"
check "two stars, a position and values" 0 "55 56 65 66 75 76 85 86 95 96 " \
    -- generate --stars 2 "keep:501:大数 位置 =2 值 =5,6"
check "three stars, exactly two big" 0 $'375注\n' -- generate --stars 3 --count keep:501:大=2
check "three stars, two big with 5 or 7 at position 1 or 3" 0 $'180注\n' \
    -- generate --stars 3 --count "keep:501:大=2 位置 =1,3 值 =5,7"
check "three stars, excluding all-odd numbers" 0 $'875注\n' \
    -- generate --stars 3 --count drop:601:单数
check "four stars, one digit below 5, one 5, one above" 0 $'2400注\n' \
    -- generate --stars 4 --count "keep:501:胆居中 值 =5"
check "four stars, odd with a position and a value" 0 $'125注\n' \
    -- generate --stars 4 --count "keep:601:单数 位置 =1 值 =2"
check "five stars, one or two big digits" 0 $'46875注\n' -- generate --stars 5 --count keep:501:1大3小
check "five stars, positions without values change nothing" 0 $'31250注\n' \
    -- generate --stars 5 --count "keep:601:2单3双 位置 =1,4"
# Hand-written texts no panel writes are refused (they used to read with letters ignored, or as
# the empty list).
check_err "a hand-written text with letters" 1 "位置中有无效的字符 x" \
    -- generate --stars 3 --count "keep:501:大数 位置 =x9 值 =a"
check_err "an option the star count does not offer" 1 "未知的选项 大=3" -- generate --stars 3 --count keep:501:大=3
