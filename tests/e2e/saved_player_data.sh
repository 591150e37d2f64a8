#!/usr/bin/env bash
# Saved player data is read before anything saves it: the coins of an earlier game survive a lost night
# (the battle's end saves the player data) and the quit.
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/d"
cat >"$tmp/d/SaveFile.json" <<'JSON'
{"playerData":{"type":"object","value":{"currentCoin":250,"currentHunger":60,"playerMaxHunger":100,"currentAttack":3,"playerSpeed":12.0}}}
JSON
"$game" --headless --seconds 80 --seed 1 --data-dir "$tmp/d" --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(cat "$tmp/err")"
grep -q ' banner 守护失败！$' "$tmp/out" || fail "the night was not lost: $(cat "$tmp/out")"
python3 - "$tmp/dump.json" "$tmp/d/SaveFile.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json") save: $(cat "$tmp/d/SaveFile.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["coins"] == 250 and d["hunger"] == 60, d
saved = json.load(open(sys.argv[2]))["playerData"]["value"]
assert saved["currentCoin"] == 250 and saved["currentAttack"] == 3 and saved["playerSpeed"] == 12.0, saved
PY
echo ok
