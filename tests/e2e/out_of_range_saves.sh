#!/usr/bin/env bash
# Saved numbers that do not fit their type read as the defaults, with a warning naming file and key:
# the game starts on day 1 with a full home, not on a wrapped-around day and health.
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/d"
cat >"$tmp/d/SaveFile.json" <<'JSON'
{"SeasonTime_CurrentDay":{"type":"int","value":4294967305},"HomeHealth":{"type":"int","value":4294967306},
 "homeMaxHealth":{"type":"int","value":99999999999}}
JSON
"$game" --headless --seconds 1 --seed 1 --data-dir "$tmp/d" --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(cat "$tmp/err")"
for key in SeasonTime_CurrentDay HomeHealth homeMaxHealth; do
  grep -q "'SaveFile': the value of '$key'" "$tmp/err" || fail "no warning for $key: $(cat "$tmp/err")"
done
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 1, d
assert d["homeHealth"] == 50 and d["homeMaxHealth"] == 50, d
PY
echo ok
