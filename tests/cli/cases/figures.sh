# zorvane-cli generate: 形态 (1101), 012路 (1201), 质合 (1301), 总和 (701) and 总尾 (801). Counts
# checked against a count of every number by another program.
schemes=data/schemes
check "5 stars: 组60 is half the numbers" 0 $'50400注\n' -- generate --stars 5 --count "keep:1101:形态 值 =组60"
check "3 stars: 组三" 0 $'270注\n' -- generate --stars 3 --count "keep:1101:形态 值 =组三"
check "5 stars: 路数比 2:2:1 and 1:2:2" 0 $'22680注\n' -- generate --stars 5 --count "keep:1201:路数比 值 =2:2:1,1:2:2"
check "5 stars: 定位路 at positions 1 and 3" 0 $'49000注\n' -- generate --stars 5 --count "keep:1201:定位路 位置 =1,3 值 =0,2"
check "2 stars: 路数比 kept, a 定位路 dropped" 0 "01 04 07 10 13 16 19 21 24 27 31 34 37 40 43 46 49 51 54 57 61 64 67 70 73 76 79 81 84 87 91 94 97 " -- generate --stars 2 "keep:1201:路数比 值 =1:1:0,0:1:1" "drop:1201:定位路 位置 =2 值 =2"
check "5 stars: 质合比 3:2 and 2:3" 0 $'62500注\n' -- generate --stars 5 --count "keep:1301:质合比 值 =3:2,2:3"
check "3 stars: 组三 with two or three 质" 0 $'135注\n' -- generate --stars 3 --count "keep:1101:形态 值 =组三" "keep:1301:质合比 值 =2:1,3:0"
check "5 stars: 总和 20 to 22" 0 $'17506注\n' -- generate --stars 5 --count "keep:701:总和 值 =20;21;22"
check "4 stars: 组12 or 组4, 总和 18 to 20, not 0:4" 0 $'672注\n' -- generate --stars 4 --count "keep:1101:形态 值 =组12,组4" "keep:701:总和 值 =18;19;20" "drop:1301:质合比 值 =0:4"
check "5 stars: 总尾 0 and 5" 0 $'20000注\n' -- generate --stars 5 --count "keep:801:总尾 值 =0,5"
check "5 stars: 反集 of 组60" 0 $'49600注\n' -- generate --stars 5 --count --complement "keep:1101:形态 值 =组60"
check "a scheme of every new option" 0 $'1731注\n' -- generate --count --scheme $schemes/figures_five.scheme
check "the same scheme under 容错 0-1" 0 $'17127注\n' -- generate --count --scheme $schemes/figures_tolerance.scheme
check_err "a ratio whose parts miss the star count" 1 "路数比 2:2:2 各项之和须为 5" -- generate --stars 5 --count "keep:1201:路数比 值 =2:2:2"
check_err "a pattern of another star count" 1 "形态 没有值 组60" -- generate --stars 4 --count "keep:1101:形态 值 =组60"
check_err "总和 at three stars" 1 "总和只用于四星和五星" -- generate --stars 3 --count "keep:701:总和 值 =9"
check_err "a 质合 ratio that is no ratio" 1 "质合比 没有值 3-2" -- generate --stars 5 --count "keep:1301:质合比 值 =3-2"
