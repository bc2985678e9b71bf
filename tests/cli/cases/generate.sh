# zorvane-cli generate: the engine's contract, whatever the kinds.
check "an excluded row with no numbers leaves everything" 0 $'100注\n' -- generate --stars 2 --count "drop:201:复式 ,"
check "group selection of the full two-star list" 0 $'55注\n' -- generate --stars 2 --count --group "drop:201:复式 ,"
check "a retained row with no numbers leaves nothing" 0 $'0注\n' -- generate --stars 3 --count "keep:201:复式 ,,"
check "complement of nothing is everything" 0 $'1000注\n' -- generate --stars 3 --count --complement "keep:201:复式 ,,"
check "no rows: empty output" 0 "" -- generate --stars 4
check "no rows with --count" 0 $'0注\n' -- generate --stars 5 --count
check "rows from stdin" 0 $'100注\n' -- generate --stars 2 --count --rows - < <(printf 'drop:201:复式 ,\n\n')
check_err "unknown kind code, naming the row" 1 "第2行 drop:999:x：未知的条件类型 999" -- generate --stars 2 --count "keep:201:复式 1,2" drop:999:x
check_err "unknown kind code in a rows file" 1 "第1行 keep:999:a" -- generate --stars 2 --rows - < <(printf 'keep:999:a\n')
check "thirty-three thousand rows" 0 $'100注\n' -- generate --stars 2 --count --rows - < <(yes 'keep:201:复式 0123456789,0123456789' | head -n 33000)
check_err "star count out of range" 2 "--stars" -- generate --stars 6 --count
check_err "missing star count" 2 "--stars" -- generate --count
check_err "unknown option" 2 "--bogus" -- generate --stars 2 --bogus
check_err "malformed row" 2 "keep:abc" -- generate --stars 2 keep:abc
check_err "row without text separator" 2 "drop:5" -- generate --stars 2 drop:5
check_err "unreadable rows file" 2 "no/such/file" -- generate --stars 2 --rows no/such/file
check_err "unknown command" 2 "frobnicate" -- frobnicate
