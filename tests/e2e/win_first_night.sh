#!/usr/bin/env bash
# The first night won with the orb alone: the girl stands at home and presses the attack button as
# often as it allows. A press in the light change is a day swing; in battle each press stops the
# timing bar in its critical band and the orb's streak grows; the four enemies die, their souls pay
# coins, the battle ends without the defeat banner and the morning of day 2 comes with its upgrade.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seed 5 --seconds 80 --data-dir "$tmp/d" --script "$root/examples/win-first-night.txt" \
  --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"

at() { grep -m1 -- " $1\$" "$tmp/out" | cut -d' ' -f1; }
swing=$(at 'sound 普通攻击')
start=$(at 'battle 开始战斗')
combo=$(at 'combo 1')
end=$(at 'battle 结束战斗')
morning=$(at 'day 2 春天')
for v in swing start combo end morning; do
  [ -n "${!v}" ] || fail "no $v event: $(cat "$tmp/out")"
done
awk -v a="$swing" -v b="$start" -v c="$combo" -v d="$end" -v e="$morning" \
  'BEGIN { exit !(a < b && b < c && c < d && d <= e) }' || fail "out of order: $swing $start $combo $end $morning"
grep -q ' banner 守护失败！$' "$tmp/out" && fail "night lost: $(cat "$tmp/out")"
[ "$(grep -c ' sound 敌人灭$' "$tmp/out")" -eq 4 ] || fail "not 4 enemies killed: $(cat "$tmp/out")"
grep -q ' sound 吸收$' "$tmp/out" || fail "no soul reached her"
# The morning of day 2 announces its upgrade in the dialog, which is still open at the end.
upgrade=$(grep -m1 ' dialog 恭喜！您的 ' "$tmp/out" | cut -d' ' -f1)
[ -n "$upgrade" ] || fail "no morning upgrade: $(cat "$tmp/out")"
awk -v a="$morning" -v b="$upgrade" 'BEGIN { exit !(a <= b && b - a < 0.1) }' || fail "upgrade at $upgrade, morning $morning"
# Every battle press after the first (the orb still flying) stopped the bar in its band: the streak
# counts up without a break.
combos=$(grep -c ' combo ' "$tmp/out")
[ "$combos" -ge 8 ] && grep -q " combo $combos\$" "$tmp/out" || fail "streak broken: $(grep ' combo ' "$tmp/out")"

python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 2 and d["isDay"] is True, d
assert d["enemies"] == 0 and d["homeHealth"] > 0 and d["coins"] > 0, d
assert d["orb"]["state"] == "atHome" and d["orb"]["streak"] >= 8 and abs(d["orb"]["position"][1] - 3.5) < 1e-3, d["orb"]
dialog = d["dialog"]
assert dialog["open"] and dialog["text"].startswith("恭喜！您的 ") and "永久提升了！" in dialog["text"], dialog
# Exactly one of the upgradable properties rose above the shipped values (speed 10, critical 20-24).
raised = [d["playerSpeed"] > 10, d["criticalRange"][1] > 24, d["homeMaxHealth"] > 50]
assert raised.count(True) == 1, (d["playerSpeed"], d["criticalRange"], d["homeMaxHealth"])
bar = d["timingBar"]
assert bar["enabled"] is False and bar["moving"] is False and bar["value"] == 0, bar
PY
echo ok
