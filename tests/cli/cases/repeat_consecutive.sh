# zorvane-cli generate with 重号 (301) and 连号 (401) conditions.
check "2 stars: pairs" 0 $'10注\n' -- generate --stars 2 --count 'keep:301:2重'
check "2 stars: the pair of a value" 0 "33 " -- generate --stars 2 'keep:301:2重 值 =3'
check "2 stars: no pair, holding a value" 0 $'18注\n' -- generate --stars 2 --count 'keep:301:0重 值 =3'
check "2 stars: consecutive pairs" 0 $'20注\n' -- generate --stars 2 --count 'keep:401:2连'
check "2 stars: 9 and 0 are consecutive" 0 "09 90 " \
    -- generate --stars 2 'keep:401:2连 值 =0' 'keep:401:2连 值 =9'
check "2 stars: consecutive at a position" 0 "45 65 " -- generate --stars 2 'keep:401:2连 位置 =2 值 =5'
check "3 stars: any repeat" 0 $'280注\n' -- generate --stars 3 --count 'keep:301:含重'
check "4 stars: two different pairs" 0 $'270注\n' -- generate --stars 4 --count 'keep:301:2+2重'
check "4 stars: the pairs of 1 and 2" 0 "1122 1212 1221 2112 2121 2211 " \
    -- generate --stars 4 'keep:301:2+2重 值 =1' 'keep:301:2+2重 值 =2'
check "4 stars: runs 0-1 and 3-4" 0 "0134 0143 1034 1043 3401 3410 4301 4310 " \
    -- generate --stars 4 'keep:401:2+2连 位置 =1,2' 'keep:401:2+2连 位置 =3,4' \
    'drop:401:2+2连 值 =2,5,6,7,8,9'
check "4 stars: runs 8-9 and 1-2" 0 "1289 1298 2189 2198 8912 8921 9812 9821 " \
    -- generate --stars 4 'keep:401:2+2连 位置 =1,2' 'keep:401:2+2连 位置 =3,4' \
    'drop:401:2+2连 值 =0,3,4,5,6,7'
check "4 stars: 8-9-0-1 is one run" 0 $'0注\n' \
    -- generate --stars 4 --count 'keep:401:2+2连' 'drop:401:2+2连 值 =2,3,4,5,6,7'
check "5 stars: every arrangement of 7, 8, 9, 0, 1" 0 $'120注\n' \
    -- generate --stars 5 --count 'keep:401:5连' 'drop:401:5连 值 =2,3,4,5,6'
check "5 stars: 0-1-2 and 4-5" 0 $'120注\n' \
    -- generate --stars 5 --count 'keep:401:2+3连' 'drop:401:2+3连 值 =3,6,7,8,9'
check "5 stars: 0-1-2-3-4 is one run" 0 $'0注\n' \
    -- generate --stars 5 --count 'keep:401:2+3连' 'drop:401:2+3连 值 =5,6,7,8,9'
# Texts no panel writes are refused (they used to read as the empty list, or as "0 重").
check_err "odd position is refused" 1 "位置 9 不在 1 到 3 之间" -- generate --stars 3 --count 'keep:301:2重 位置 =9'
check_err "text without a count digit" 1 "未知的选项 重" -- generate --stars 3 --count 'keep:301:重'
