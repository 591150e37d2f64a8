#!/usr/bin/env bash
# A wall at home holds its place: the build-a-wall example puts two walls down at home by 40 s, then
# she walks west straight into the medium one for a second. She is stopped before it, and neither
# wall has moved by more than a few centimetres.
. "$(dirname "$0")/lib/common.sh"

{
  cat "$root/examples/build-a-wall.txt"
  printf '%s\n' '40 stick -1 0' '41 release'
} >"$tmp/s.txt"
for s in 40 41.5; do
  "$game" --headless --seed 5 --seconds "$s" --data-dir "$tmp/d$s" --script "$tmp/s.txt" --events \
    --dump "$tmp/$s.json" >"$tmp/$s.out" 2>"$tmp/err" || fail "run to $s s failed: $(cat "$tmp/err")"
done
grep -q 'input-missed' "$tmp/41.5.out" && fail "a scripted action missed: $(cat "$tmp/41.5.out")"
python3 - "$tmp/40.json" "$tmp/41.5.json" <<'PY' || fail "the walk into the wall (above)"
import json, sys
before, after = (json.load(open(f)) for f in sys.argv[1:3])
walls = [[w["name"], w["home"]] for w in before["walls"]]
assert walls == [["中等土块", True], ["高级土块", True]], before["walls"]
assert [[w["name"], w["home"]] for w in after["walls"]] == walls, after["walls"]
for a, b in zip(before["walls"], after["walls"]):
    moved = sum((u - v) ** 2 for u, v in zip(a["position"], b["position"])) ** 0.5
    assert moved < 0.03, (a, b)
# The medium wall lies west of her, in her way: she ends just short of it (half its side and her own
# radius), not where a second of walking would take her.
wall_x = before["walls"][0]["position"][0]
x0, x1 = before["player"]["position"][0], after["player"]["position"][0]
assert wall_x < x1 < x0 and x1 - wall_x < 1.2, (wall_x, x0, x1)
assert after["player"]["area"] == "家里区域", after["player"]
PY
echo ok
