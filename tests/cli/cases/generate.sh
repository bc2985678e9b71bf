# zorvane-cli generate: the engine's contract, whatever the kinds.
check "unknown kind excluded leaves everything" 0 $'100注\n' -- generate --stars 2 --count drop:999:x
check "group selection of the full two-star list" 0 $'55注\n' -- generate --stars 2 --count --group drop:999:x
check "a retained row with no numbers leaves nothing" 0 $'0注\n' -- generate --stars 3 --count keep:999:x
check "complement of nothing is everything" 0 $'1000注\n' -- generate --stars 3 --count --complement keep:999:x
check "no rows: empty output" 0 "" -- generate --stars 4
check "no rows with --count" 0 $'0注\n' -- generate --stars 5 --count
check "rows from stdin" 0 $'100注\n' -- generate --stars 2 --count --rows - < <(printf 'drop:999:a\n\n')
check_err "star count out of range" 2 "--stars" -- generate --stars 6 --count
check_err "missing star count" 2 "--stars" -- generate --count
check_err "unknown option" 2 "--bogus" -- generate --stars 2 --bogus
check_err "malformed row" 2 "keep:abc" -- generate --stars 2 keep:abc
check_err "row without text separator" 2 "drop:5" -- generate --stars 2 drop:5
check_err "unreadable rows file" 2 "no/such/file" -- generate --stars 2 --rows no/such/file
check_err "unknown command" 2 "frobnicate" -- frobnicate
