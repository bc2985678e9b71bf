# zorvane-cli generate: the engine's contract, whatever the kinds.
check "an excluded row with no numbers leaves everything" 0 $'100注\n' -- generate --stars 2 --count "drop:501:大小 位置 =1 值 =0"
check "group selection of the full two-star list" 0 $'55注\n' -- generate --stars 2 --count --group "drop:501:大小 位置 =1 值 =0"
check "a retained row with no numbers leaves nothing" 0 $'0注\n' -- generate --stars 3 --count "keep:501:大数 位置 =1 值 =0"
check "complement of nothing is everything" 0 $'1000注\n' -- generate --stars 3 --count --complement "keep:501:大数 位置 =1 值 =0"
check "no rows: empty output" 0 "" -- generate --stars 4
check "no rows with --count" 0 $'0注\n' -- generate --stars 5 --count
check "rows from stdin" 0 $'100注\n' -- generate --stars 2 --count --rows - < <(printf 'drop:501:大小 位置 =1 值 =0\n\n')
check_err "unknown kind code, naming the row" 1 "第2行 drop:999:x：未知的条件类型 999" -- generate --stars 2 --count "keep:201:复式 1,2" drop:999:x
check_err "unknown kind code in a rows file" 1 "第1行 keep:999:a" -- generate --stars 2 --rows - < <(printf 'keep:999:a\n')
check "thirty-three thousand rows" 0 $'100注\n' -- generate --stars 2 --count --rows - < <(yes 'keep:201:复式 0123456789,0123456789' | head -n 33000)
# A text its kind cannot read is refused before the run, naming the row and what is wrong.
check_err "unknown option word" 1 "第1行 keep:501:xyz：未知的选项 xyz" -- generate --stars 3 --count keep:501:xyz
check_err "unknown kind code at three stars" 1 "未知的条件类型 999" -- generate --stars 3 --count keep:999:x
check_err "position past the star count" 1 "位置 9 不在 1 到 3 之间" -- generate --stars 3 --count "keep:301:2重 位置 =9"
check_err "empty text" 1 "第1行 keep:501:：条件为空" -- generate --stars 3 --count keep:501:
check_err "value that is no number" 1 "值中有无效的字符 a" -- generate --stars 3 --count "drop:701:三码和 值 =abc"
check_err "option written with spaces" 1 "未知的选项 大 = 2" -- generate --stars 3 --count "keep:501:大 = 2"
check_err "letters among banker digits" 1 "胆码中有无效的字符 x" -- generate --stars 2 --count "keep:101:开奖号 x1配2"
check_err "hit count past the star count" 1 "出次 4 不在 0 到 2 之间" -- generate --stars 2 --count "keep:202:定位 1,2 = 4"
check_err "too few compound fields" 1 "须有 3 个位置" -- generate --stars 3 --count "keep:201:复式 1,2"
check_err "star count out of range" 2 "--stars" -- generate --stars 6 --count
check_err "missing star count" 2 "--stars" -- generate --count
check_err "unknown option" 2 "--bogus" -- generate --stars 2 --bogus
check_err "malformed row" 2 "keep:abc" -- generate --stars 2 keep:abc
check_err "row without text separator" 2 "drop:5" -- generate --stars 2 drop:5
check_err "unreadable rows file" 2 "no/such/file" -- generate --stars 2 --rows no/such/file
check_err "unknown command" 2 "frobnicate" -- frobnicate
