#!/usr/bin/env bash
# The fruit tree example: the girl walks to the nearest fruit tree and swings at it; every blow
# shakes it, the seventh takes its last heart and 2 s later it drops a food or a pet bird.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seed 5 --seconds 14 --data-dir "$tmp/d" --script "$root/examples/tree-to-bird.txt" --events \
  --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a scripted action missed: $(cat "$tmp/out")"
[ "$(grep -c ' sound 普通攻击$' "$tmp/out")" -eq 7 ] || fail "not 7 swings: $(cat "$tmp/out")"
[ "$(grep -c ' sound 树被攻击$' "$tmp/out")" -eq 7 ] || fail "not 7 blows on the tree: $(cat "$tmp/out")"
last=$(grep ' sound 树被攻击$' "$tmp/out" | tail -n1 | cut -d' ' -f1)
drop=$(grep -m1 -E ' drop (苹果|蘑菇|宠物鸟)$' "$tmp/out" | cut -d' ' -f1)
[ -n "$drop" ] || fail "no drop: $(cat "$tmp/out")"
awk -v a="$last" -v b="$drop" 'BEGIN { exit !(b - a >= 1.95 && b - a <= 2.1) }' || fail "dropped at $drop, last blow $last"
python3 - "$tmp/dump.json" <<'PY' || fail "dump: $(cat "$tmp/dump.json")"
import json, sys
d = json.load(open(sys.argv[1]))
struck = [t for t in d["trees"] if t["name"] == "果树" and t["dead"]]
assert len(struck) == 1 and struck[0]["hearts"] == 0, d["trees"]
PY
echo ok
