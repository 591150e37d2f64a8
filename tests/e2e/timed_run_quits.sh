#!/usr/bin/env bash
# The end of a timed run is a quit: the calendar is saved and flushed, so a second run on the same data
# directory goes on from where the first stopped.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seconds 30 --seed 1 --data-dir "$tmp/d" --events >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "first run: status $rc: $(cat "$tmp/err")"
grep -q '^30.00 quit' "$tmp/out" || fail "no quit at 30 s: $(tail -n2 "$tmp/out")"
grep -q '"playerData"' "$tmp/d/SaveFile.json" || fail "player data not saved at quit: $(cat "$tmp/d/SaveFile.json")"

"$game" --headless --seconds 1 --seed 1 --data-dir "$tmp/d" --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "second run: status $rc: $(cat "$tmp/err")"
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 1 and d["isDay"] is True, d
assert 29.5 <= d["dayTimer"] <= 31.5, d["dayTimer"]
PY
echo ok
