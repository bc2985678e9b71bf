# zorvane-cli generate: sum (701), sum tail (801), span (901) and shape (1001) conditions.
check "3 stars: 凸形 peaks" 0 $'285注\n' -- generate --stars 3 --count keep:1001:凸形
check "3 stars: 凸形 as the builder writes it, with a value" 0 $'81注\n' -- generate --stars 3 --count "keep:1001:凸形 值 =9"
check "4 stars: 上山型 strictly rising" 0 $'210注\n' -- generate --stars 4 --count keep:1001:上山型
# No shape exists at two stars, and letters are no sums: refused (they used to give 0注).
check_err "2 stars: no shape exists" 1 "未知的选项 凸形" -- generate --stars 2 --count keep:1001:凸形
check "3 stars: 大小跨 0 gives the repeated digits" 0 "000 111 222 333 444 555 666 777 888 999 " -- generate --stars 3 "keep:901:大小跨 值 =0"
check "5 stars: 最小跨 1 gives all-different digits" 0 $'30240注\n' -- generate --stars 5 --count "keep:901:最小跨 值 =1"
check "2 stars: 和值 1 and 10" 0 "01 10 19 28 37 46 55 64 73 82 91 " -- generate --stars 2 "keep:701:和值 值 =1;10"
check "3 stars: 三码和 reaches 27" 0 "999 " -- generate --stars 3 "keep:701:三码和 值 =27"
check "3 stars: typical request, two big digits without sums 10 and 11" 0 $'363注\n' -- generate --stars 3 --count keep:501:大=2 "drop:701:三码和 值 =10;11"
check "4 stars: 二码合 at positions 2 and 3" 0 $'1000注\n' -- generate --stars 4 --count "keep:801:二码合 位置 =2,3 值 =5"
check_err "hand-written sum text with letters" 1 "值中有无效的字符 a" -- generate --stars 3 --count "keep:701:三码和 值 =a;b"
