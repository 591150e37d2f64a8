#!/usr/bin/env bash
# The example walk to the meadow's edge: the stick held from the start brings the girl to the edge
# and along it into the corner, where she stands on the ground until she flies home. And the floor
# under the world: of a save's earth blocks, the one lying beyond the end of all ground falls and is
# taken away once below the world, the one under the ground at once; the one at home stays, and the
# auto-save set keeps only it.
. "$(dirname "$0")/lib/common.sh"

run() {  # run <seconds> <dump>
  rm -rf "$tmp/d"
  "$game" --headless --seed 7 --seconds "$1" --data-dir "$tmp/d" --script "$root/examples/walk-to-the-edge.txt" \
    --events --dump "$2" >"$tmp/out" 2>"$tmp/err" || fail "run to $1 s failed: $(cat "$tmp/err")"
}

run 60 "$tmp/edge.json"
python3 - "$tmp/edge.json" <<'PY' || fail "at 60 s: $(jq -c .player "$tmp/edge.json")"
import json, sys
p = json.load(open(sys.argv[1]))["player"]
x, y, z = p["position"]
assert abs(x - 99.5) < 0.05 and abs(z - 99.5) < 0.05 and abs(y - 1.0) < 0.05, p
assert p["grounded"] and p["moving"] and p["area"] == "野外区域", p
PY

run 430 "$tmp/home.json"
python3 - "$tmp/home.json" "$tmp/out" <<'PY' || fail "at 430 s: $(jq -c .player "$tmp/home.json"); $(tail -5 "$tmp/out")"
import json, sys
from events import read
p = json.load(open(sys.argv[1]))["player"]
x, y, z = p["position"]
assert abs(x) < 0.05 and abs(z + 5.8) < 0.05 and abs(y - 1.0) < 0.05 and p["grounded"], p
assert p["area"] == "家里区域", p
landed = [t for t, kind, text in read(sys.argv[2]) if kind == "message" and text == "我进入了 家里区域"]
assert landed and 401 < landed[-1] < 407, landed
PY

# A saved earth block at home, one beyond the end of all ground and one under it.
block() {  # block <template> <x> <y> <z>
  printf '{"template": "%s", "position": [%s, %s, %s], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "active": true, "components": [{"type": "Wall", "state": {"wallData": {"currentHealth": 35, "maxHealth": 35, "isDead": false, "inScene": 1}}}]}' "$@"
}
mkdir -p "$tmp/s"
printf '{"Main": {"type": "json", "value": {"kept": [], "objects": [%s, %s, %s]}}}\n' \
  "$(block 中等土块 -7 0.5 -5.8)" "$(block 普通土块 300 0.5 0)" "$(block 高级土块 0 -50 20)" >"$tmp/s/SaveFileAudo.json"
"$game" --headless --seed 7 --seconds 15 --data-dir "$tmp/s" --events --dump "$tmp/s/dump.json" >"$tmp/out" 2>"$tmp/err" ||
  fail "saved run failed: $(cat "$tmp/err")"
jq -e '[.walls[].name] == ["中等土块"] and (.walls[0].position[1] | fabs) < 1' "$tmp/s/dump.json" >/dev/null ||
  fail "walls: $(jq -c .walls "$tmp/s/dump.json")"
jq -e '[.Main.value.objects[].template] == ["中等土块"]' "$tmp/s/SaveFileAudo.json" >/dev/null ||
  fail "saved set: $(jq -c '[.Main.value.objects[].template]' "$tmp/s/SaveFileAudo.json")"
[ "$(grep -c '掉到了世界之下' "$tmp/err")" -eq 2 ] || fail "log: $(cat "$tmp/err")"
echo ok
