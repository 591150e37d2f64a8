#!/usr/bin/env bash
# The first night of a fresh game: the banner at 60 s, the battle sound, and the clock standing still
# from the hand-off at about 62 s.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seconds 70 --seed 1 --data-dir "$tmp/d" --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(cat "$tmp/err")"
banner=$(grep -m1 ' banner 夜晚马上降临，战斗准备开始！$' "$tmp/out" | cut -d' ' -f1)
[ -n "$banner" ] || fail "no night banner: $(cat "$tmp/out")"
awk -v t="$banner" 'BEGIN { exit !(t >= 59.95 && t <= 60.3) }' || fail "night banner at $banner"
grep -q ' sound 战斗开始$' "$tmp/out" || fail "no battle sound"
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 1 and d["season"] == 0 and d["isDay"] is False, d
assert 61.9 <= d["dayTimer"] <= 62.5, d["dayTimer"]
PY
echo ok
