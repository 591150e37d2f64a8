#!/usr/bin/env bash
# The morning upgrade example: on day 2 one property below its cap rises, is announced in the dialog
# and saved; the capped home is skipped. The first tip shows just before it and is replaced by it.
. "$(dirname "$0")/lib/common.sh"

bash "$root/examples/morning_upgrade/run.sh" "$game" "$tmp/d" >"$tmp/out" 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
day=$(grep -m1 ' day 2 夏天$' "$tmp/out" | cut -d' ' -f1)
[ -n "$day" ] || fail "no day change: $(cat "$tmp/out")"
[ "$(grep -c ' dialog 恭喜' "$tmp/out")" -eq 1 ] || fail "not one announcement: $(cat "$tmp/out")"
line=$(grep ' dialog 恭喜' "$tmp/out")
at=$(echo "$line" | cut -d' ' -f1)
[ "$at" = "$day" ] || fail "announced at $at, day changed at $day"
python3 - "$tmp/d/dump.json" "$tmp/d/SaveFile.json" "$line" <<'PY' || fail "dump: $(cat "$tmp/d/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
save = json.load(open(sys.argv[2]))
line = sys.argv[3]
speed = d["playerSpeed"] == 12 and d["criticalRange"] == [20, 24]
attack = d["playerSpeed"] == 10 and d["criticalRange"] == [20, 26]
assert speed != attack, d
name, suffix = ("移动速度", "+2") if speed else ("暴击攻击力", "+2")
assert line.endswith(" dialog 恭喜！您的 <color=red>" + name + "</color> 永久提升了！" + suffix), line
assert d["homeMaxHealth"] == 200 and d["day"] == 2 and d["season"] == 1, d
if attack:
    # The minimum is at its cap already: only the maximum rises and is saved.
    assert "playminFxDamage" not in save and save["playmaxFxDamage"]["value"] == 26, save
else:
    assert save["playerData"]["value"]["playerSpeed"] == 12, save
assert d["tips"]["TeachingMode"] == 1 and d["feed"] == [] and d["souls"] == 0, d
assert d["dialog"] == {"open": True, "text": line.split(" dialog ", 1)[1]}, d["dialog"]
PY
echo ok
