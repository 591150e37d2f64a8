#!/usr/bin/env bash
# What an earlier game saved is read before anything saves over it, and read safely:
# - the player's coins survive a lost night (the battle's end saves the player data) and the quit;
# - saved numbers that do not fit their type read as the defaults, with a warning naming file and key:
#   the game starts on day 1 with a full home, not on a wrapped-around day and health.
. "$(dirname "$0")/lib/common.sh"

# Runs the game for $2 seconds on a data directory $1 whose SaveFile.json is read from stdin.
run() {
  rm -rf "$tmp/$1"
  mkdir -p "$tmp/$1"
  cat >"$tmp/$1/SaveFile.json"
  "$game" --headless --seconds "$2" --seed 1 --data-dir "$tmp/$1" --events --dump "$tmp/$1.json" \
    >"$tmp/$1.out" 2>"$tmp/$1.err" || fail "$1: status $?: $(cat "$tmp/$1.err")"
}

run coins 80 <<'JSON'
{"playerData":{"type":"object","value":{"currentCoin":250,"currentHunger":60,"playerMaxHunger":100,"currentAttack":3,"playerSpeed":12.0}}}
JSON
grep -q ' banner 守护失败！$' "$tmp/coins.out" || fail "the night was not lost: $(cat "$tmp/coins.out")"
python3 - "$tmp/coins.json" "$tmp/coins/SaveFile.json" <<'PY' || fail "coins: $(cat "$tmp/coins.json" "$tmp/coins/SaveFile.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["coins"] == 250 and 0 < d["hunger"] < 60, d  # hunger falls on its clock
saved = json.load(open(sys.argv[2]))["playerData"]["value"]
assert saved["currentCoin"] == 250 and saved["currentAttack"] == 3 and saved["playerSpeed"] == 12.0, saved
PY

run range 1 <<'JSON'
{"SeasonTime_CurrentDay":{"type":"int","value":4294967305},"HomeHealth":{"type":"int","value":4294967306},
 "homeMaxHealth":{"type":"int","value":99999999999}}
JSON
for key in SeasonTime_CurrentDay HomeHealth homeMaxHealth; do
  grep -q "'SaveFile': the value of '$key'" "$tmp/range.err" || fail "no warning for $key: $(cat "$tmp/range.err")"
done
python3 - "$tmp/range.json" <<'PY' || fail "range: $(cat "$tmp/range.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 1, d
assert d["homeHealth"] == 50 and d["homeMaxHealth"] == 50, d
PY
echo ok
