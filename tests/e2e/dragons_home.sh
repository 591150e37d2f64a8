#!/usr/bin/env bash
# Dragons and eggs saved at home come back with the scene: a planted egg resumes its growth and
# hatches, the dump lists the dragons, the eggs and the egg counters, and at night the dragons fire.
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A saved home: one placed dragon, one egg planted 7 steps of 10 ago, two egg slots counted.
seed_save() {
  mkdir -p "$1"
  cat >"$1/SaveFile.json" <<'JSON'
{"digNumber": {"type": "int", "value": 1}, "totalEggsGenerated": {"type": "int", "value": 2}}
JSON
  cat >"$1/SaveFileAudo.json" <<'JSON'
{"Main": {"type": "json", "value": {"kept": [], "objects": [
  {"template": "普通龙", "position": [3, 2.906, -4], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "active": true,
   "components": [{"type": "6Dragon", "state": {"isPickedUp": false, "eggSlotReturned": false,
     "dragonDate": {"currentHealth": 45, "maxHealth": 45, "isDead": false, "inScene": 1, "currentExp": 10,
                    "attackInterval": 3, "attackDamage": 1, "currentLevel": 1, "isPlaced": true}}}]},
  {"template": "龙蛋", "position": [-3, 1.51, -4], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "active": true,
   "components": [{"type": "4Seed", "state": {"seedUniqueId": "",
     "seedData": {"currentHealth": 0, "maxHealth": 0, "isDead": false, "inScene": 1, "isPlanted": true,
                  "isNewCreate": true, "currentGrowthTimer": 7, "needMaxSeedTimer": 10, "isMature": false}}}]}
]}}}
JSON
}

seed_save "$tmp/d"
"$game" --headless --seed 5 --seconds 6 --data-dir "$tmp/d" --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
grep -q ' sound 龙出生$' "$tmp/out" || fail "no hatch: $(cat "$tmp/out")"
grep -q ' message 哇哦！龙蛋成熟了！$' "$tmp/out" || fail "no hatch message: $(cat "$tmp/out")"
hatch=$(grep -m1 ' sound 龙出生$' "$tmp/out" | cut -d' ' -f1)
awk -v t="$hatch" 'BEGIN { exit !(t >= 2.9 && t <= 3.3) }' || fail "hatched at $hatch, not 3 s in"
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["eggs"] == [], d["eggs"]
assert d["digNumber"] == 1 and d["totalEggsGenerated"] == 2, d
dragons = d["dragons"]
assert len(dragons) == 2, dragons
old = [x for x in dragons if x["experience"] == 10][0]
assert old["kind"] == "普通" and old["level"] == 1 and old["health"] == 45 and old["maxHealth"] == 45, old
for x in dragons:
    assert x["placed"] and not x["dead"] and abs(x["position"][1] - 2.906) < 1e-3, x
PY

# The hatched dragon was saved with the set: a second launch finds both.
"$game" --headless --seed 6 --seconds 1 --data-dir "$tmp/d" --dump "$tmp/dump2.json" >/dev/null 2>"$tmp/err" ||
  fail "second run failed: $(cat "$tmp/err")"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["dragons"]) == 2, d["dragons"]' \
  "$tmp/dump2.json" || fail "second launch: $(cat "$tmp/dump2.json")"

# At night the dragons fire at the wave.
seed_save "$tmp/n"
printf '3 tap 玩家状态/bg/战斗开始\n' >"$tmp/s.txt"
"$game" --headless --seed 5 --seconds 20 --data-dir "$tmp/n" --script "$tmp/s.txt" --events >"$tmp/night" 2>"$tmp/err" ||
  fail "night run failed: $(cat "$tmp/err")"
start=$(grep -m1 ' battle 开始战斗$' "$tmp/night" | cut -d' ' -f1)
[ -n "$start" ] || fail "no battle: $(cat "$tmp/night")"
shot=$(grep -m1 ' sound 龙发射$' "$tmp/night" | cut -d' ' -f1)
[ -n "$shot" ] || fail "no dragon shot: $(cat "$tmp/night")"
awk -v a="$start" -v b="$shot" 'BEGIN { exit !(a < b) }' || fail "shot $shot before the battle $start"
echo ok
