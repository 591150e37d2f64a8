#!/usr/bin/env bash
# The example walk: dig at home (refused), walk out into the wild, dig a cell until it breaks into
# an earth block, fly home with "回家" and be refused at home again.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seed 5 --seconds 23 --data-dir "$tmp/d" --script "$root/examples/dig-and-fly-home.txt" \
  --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"

first() { grep -m1 -n -- " $1\$" "$tmp/out" | cut -d: -f1; }
home1=$(first 'message 这里是家里，不能挖掘！')
wild=$(first 'message 我进入了 野外区域')
broke=$(first 'sound 砸开')
empty=$(first 'message 这里暂时不会有任何东西了！')
landed=$(grep -n ' message 我进入了 家里区域$' "$tmp/out" | tail -n1 | cut -d: -f1)
home2=$(grep -n ' message 这里是家里，不能挖掘！$' "$tmp/out" | tail -n1 | cut -d: -f1)
for v in home1 wild broke empty landed home2; do
  [ -n "${!v}" ] || fail "no $v event: $(cat "$tmp/out")"
done
[ "$home1" -lt "$wild" ] && [ "$wild" -lt "$broke" ] && [ "$broke" -lt "$empty" ] &&
  [ "$empty" -lt "$landed" ] && [ "$landed" -lt "$home2" ] || fail "events out of order: $(cat "$tmp/out")"
strikes=$(grep -c ' sound 砸$' "$tmp/out")
[ "$strikes" -eq 7 ] || fail "expected 7 strikes, got $strikes"
grep -q ' sound 走路$' "$tmp/out" || fail "no walking sound"

python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
p = d["player"]
assert p["area"] == "家里区域" and p["grounded"] and not p["frozen"], p
assert abs(p["position"][0]) < 0.5 and abs(p["position"][2] + 5.8) < 0.5, p
assert p["moveSpeed"] == 10 and p["animatorState"] in ("Idle", "idle", "挖掘"), p
assert d["dig"] == {"cells": 100, "available": 99, "broken": 1, "totalDug": 1}, d["dig"]
assert d["digBlocksOut"] == 1, d
assert set(d["buttons"]) == {"攻击1", "观察", "放下", "挖掘", "回家"}, d["buttons"]
assert d["buttons"]["挖掘"]["cooling"] and not d["buttons"]["回家"]["cooling"], d["buttons"]
assert d["wild"]["running"] is False and d["wild"]["dangerShown"] is False, d["wild"]
PY
# A press refused by a running lock is lost and prints nothing.
printf '0.5 press 挖掘\n1.0 press 挖掘\n2.6 press 挖掘\n' >"$tmp/s.txt"
"$game" --headless --seed 5 --seconds 4 --data-dir "$tmp/d2" --script "$tmp/s.txt" --events >"$tmp/out2" 2>"$tmp/err" ||
  fail "lock run failed: $(cat "$tmp/err")"
[ "$(grep -c ' sound 砸$' "$tmp/out2")" -eq 2 ] || fail "a locked press was not lost: $(cat "$tmp/out2")"
grep -q 'input-missed' "$tmp/out2" && fail "a locked press printed input-missed: $(cat "$tmp/out2")"
echo ok
