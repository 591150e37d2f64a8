#!/usr/bin/env bash
# The dragons example: saved dragons and eggs come back with the scene, a planted egg resumes its
# growth and hatches, the dump lists the dragons, the eggs and the egg counters, and at night the two
# dragons fire and win the first night without anyone else's help.
. "$(dirname "$0")/lib/common.sh"
run="$root/examples/dragons_home/run.sh"

# Before the night: the egg hatches 3 s in and the hatched dragon is saved with the set.
bash "$run" "$game" "$tmp/d" 4.9 >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
hatch=$(grep -m1 ' sound 龙出生$' "$tmp/out" | cut -d' ' -f1)
[ -n "$hatch" ] || fail "no hatch: $(cat "$tmp/out")"
awk -v t="$hatch" 'BEGIN { exit !(t >= 2.9 && t <= 3.3) }' || fail "hatched at $hatch, not 3 s in"
grep -q ' message 哇哦！龙蛋成熟了！$' "$tmp/out" || fail "no hatch message: $(cat "$tmp/out")"
python3 - "$tmp/d/dump.json" <<'PY' || fail "dump: $(cat "$tmp/d/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["eggs"] == [], d["eggs"]
assert d["digNumber"] == 1 and d["totalEggsGenerated"] == 2, d
dragons = d["dragons"]
assert len(dragons) == 2, dragons
old = [x for x in dragons if x["experience"] == 10][0]
assert old["kind"] == "普通" and old["level"] == 1 and old["health"] == 45 and old["maxHealth"] == 70, old
for x in dragons:
    assert x["placed"] and not x["dead"] and abs(x["position"][1] - 2.906) < 1e-3, x
PY
"$game" --headless --seed 6 --seconds 1 --data-dir "$tmp/d" --dump "$tmp/again.json" >/dev/null 2>"$tmp/err" ||
  fail "second launch failed: $(cat "$tmp/err")"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["dragons"]) == 2, d["dragons"]' \
  "$tmp/again.json" || fail "second launch: $(cat "$tmp/again.json")"

# The night: the dragons fire once it has begun and kill day 1's four enemies; the next morning comes.
bash "$run" "$game" "$tmp/n" >"$tmp/night" 2>"$tmp/err" || fail "night run failed: $(cat "$tmp/err")"
start=$(grep -m1 ' battle 开始战斗$' "$tmp/night" | cut -d' ' -f1)
[ -n "$start" ] || fail "no battle: $(cat "$tmp/night")"
shot=$(grep -m1 ' sound 龙发射$' "$tmp/night" | cut -d' ' -f1)
[ -n "$shot" ] || fail "no dragon shot: $(cat "$tmp/night")"
awk -v a="$start" -v b="$shot" 'BEGIN { exit !(a < b) }' || fail "shot $shot before the battle $start"
[ "$(grep -c ' sound 敌人灭$' "$tmp/night")" -eq 4 ] || fail "not 4 enemies killed: $(cat "$tmp/night")"
grep -q ' battle 结束战斗$' "$tmp/night" || fail "the battle did not end: $(cat "$tmp/night")"
grep -q ' banner 守护失败！$' "$tmp/night" && fail "night lost: $(cat "$tmp/night")"
grep -q ' day 2 ' "$tmp/night" || fail "no morning of day 2: $(cat "$tmp/night")"
echo ok
