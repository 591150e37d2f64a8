#!/usr/bin/env bash
# An undefended home loses night 1: the battle starts, the enemies strike, the defeat banner shows and
# day 1's morning comes again.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seconds 120 --seed 1 --data-dir "$tmp/d" --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(cat "$tmp/err")"
start=$(grep -m1 ' battle 开始战斗$' "$tmp/out" | cut -d' ' -f1)
[ -n "$start" ] || fail "no battle start: $(cat "$tmp/out")"
strike=$(grep -m1 -E ' sound 敌人攻击[1-4]$' "$tmp/out" | cut -d' ' -f1)
[ -n "$strike" ] || fail "no enemy strike: $(cat "$tmp/out")"
lost=$(grep -m1 ' banner 守护失败！$' "$tmp/out" | cut -d' ' -f1)
[ -n "$lost" ] || fail "no defeat banner: $(cat "$tmp/out")"
awk -v a="$start" -v b="$strike" -v c="$lost" 'BEGIN { exit !(a < b && b < c) }' || fail "order $start $strike $lost"
morning=$(grep -m1 ' day 1 春天$' "$tmp/out" | cut -d' ' -f1)
[ -n "$morning" ] || fail "no morning of day 1 again: $(cat "$tmp/out")"
awk -v a="$lost" -v b="$morning" 'BEGIN { exit !(a < b) }' || fail "morning $morning before the defeat $lost"
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["day"] == 1 and d["isDay"] is True, d
assert d["enemies"] == 0, d
PY
echo ok
