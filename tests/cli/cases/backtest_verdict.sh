# zorvane-cli backtest --verdict and --json: whether the hits beat chance, and the money.
# history_verdict.txt: 40 draws, 26 of them ending in 3, 4 or 5 (19 of the latest 30). The
# p-values were worked out apart with 30-digit arithmetic: P(X>=26) = 5.10380168426593e-6 and
# P(X>=19) = 1.62412940014118e-4 for X ~ Binomial(40 or 30, 0.3).
r345="keep:201:复式 0123456789,0123456789,345"
verdict_json='{"draws":40,"hits":26,"chance":0.3,"expected":12,"p_more":5.103801684265975e-06,"p_fewer":0.9999988969617513,"verdict":"高于随机","windows":[{"last":30,"draws":30,"hits":19,"expected":9,"p_more":0.0001624129400141188,"p_fewer":0.9999631299192316}],"cost":{"bets":300,"price":2,"per_draw":600,"total":24000,"prize":1000,"won":26000,"net":2000,"expected_net_per_draw":-300}}'
check "backtest --json" 0 "$verdict_json"$'\n' \
    -- backtest --stars 3 --history data/history_verdict.txt --json "$r345"
check "backtest --verdict in plain words" 0 $'40 期命中 26 次，随机预计 12.0 次；高出的机会 p=5.1e-06：高于随机
随机命中率 30%（300/1000 个号码算命中）
P(命中≥26)=5.1e-06，P(命中≤26)=1.00
最近 30 期命中 19 次，随机预计 9.0 次；高出的机会 p=0.0002：高于随机
每期 300注 × 2元 = 600元，40 期共 24000元
每注奖金 1000元，命中 26 次共得 26000元，净 +2000元
随机预计每期净 -300元
按这些开奖挑出来的方案，在这些开奖上会显得比它以后的表现更好。
试过许多方案、只留最好的一个，单凭运气也会显得胜过随机：试 20 个，预计就有 1 个的 p 低于 0.05。\n' \
    -- backtest --stars 3 --history data/history_verdict.txt --verdict "$r345"
# 0.5 × 300 = 150 a draw, 6000 in all; 26 × 900 = 23400 won; 0.3 × 900 − 150 = 120 expected.
check "backtest --price and --prize" 0 "${verdict_json%%\"cost\"*}"'"cost":{"bets":300,"price":0.5,"per_draw":150,"total":6000,"prize":900,"won":23400,"net":17400,"expected_net_per_draw":120}}'$'\n' \
    -- backtest --stars 3 --history data/history_verdict.txt --json --price 0.5 --prize 900 "$r345"
# 组选 345: six orderings of 1000; two of three draws hit. P(X>=2) = 3(0.006)^2(0.994) + 0.006^3.
check "backtest --group with --prize" 0 '{"draws":3,"hits":2,"chance":0.006,"expected":0.018,"p_more":0.0001075679999999999,"p_fewer":0.9999997840000001,"verdict":"高于随机","windows":[],"cost":{"bets":1,"price":0.5,"per_draw":0.5,"total":1.5,"prize":320,"won":640,"net":638.5,"expected_net_per_draw":1.42}}'$'\n' \
    -- backtest --stars 3 --group --prize 320 --price 0.5 --history data/history_group.txt --json "keep:201:复式 3,4,5"
# A result of 0注 or of every number: chance 0 or 1, and a verdict all the same.
check "backtest --json a result of no numbers" 0 '{"draws":40,"hits":0,"chance":0,"expected":0,"p_more":1,"p_fewer":1,"verdict":"与随机相符","windows":[{"last":30,"draws":30,"hits":0,"expected":0,"p_more":1,"p_fewer":1}],"cost":{"bets":0,"price":2,"per_draw":0,"total":0,"prize":1000,"won":0,"net":0,"expected_net_per_draw":0}}'$'\n' \
    -- backtest --stars 3 --history data/history_verdict.txt --json "keep:201:复式 3,4,5" "drop:201:复式 3,4,5"
check "backtest --json a result of every number" 0 '{"draws":40,"hits":40,"chance":1,"expected":40,"p_more":1,"p_fewer":1,"verdict":"与随机相符","windows":[{"last":30,"draws":30,"hits":30,"expected":30,"p_more":1,"p_fewer":1}],"cost":{"bets":1000,"price":2,"per_draw":2000,"total":80000,"prize":1000,"won":40000,"net":-40000,"expected_net_per_draw":-1000}}'$'\n' \
    -- backtest --stars 3 --history data/history_verdict.txt --json "keep:201:复式 0123456789,0123456789,0123456789"
check "backtest --json over a draw book" 0 '{"draws":3,"hits":2,"chance":0.3,"expected":0.9,"p_more":0.2159999999999999,"p_fewer":0.9729999999999999,"verdict":"与随机相符","windows":[],"cost":{"bets":300,"price":2,"per_draw":600,"total":1800,"prize":1000,"won":2000,"net":200,"expected_net_per_draw":-300}}'$'\n' \
    -- backtest --stars 3 --book data/stats_book.txt --json "$r345"
check_err "backtest --group without --prize" 2 "--group 须同时给出 --prize" \
    -- backtest --stars 3 --group --history data/history_group.txt --verdict "keep:201:复式 3,4,5"
for bad in "--price/abc/--price 须为正数（元，最多两位小数），不能是“abc”" "--prize/0/--prize 须为正数（元，最多两位小数），不能是 0" \
    "--price/-2/--price 须为正数" "--price/1.234/“1.234”" "--price/20000/--price 不能超过 10000元"; do
    IFS=/ read -r option value message <<<"$bad"
    check_err "backtest $option $value" 2 "$message" \
        -- backtest --stars 3 --history data/history_verdict.txt --json "$option" "$value" "$r345"
done
check_err "backtest --price without the verdict" 2 "--price 只用于 --verdict" \
    -- backtest --stars 3 --history data/history_verdict.txt --price 3 "$r345"
check_err "backtest --verdict over an empty history" 1 "中没有开奖号码" \
    -- backtest --stars 3 --history data/history_empty.txt --verdict "$r345"
