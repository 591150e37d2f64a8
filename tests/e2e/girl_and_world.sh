#!/usr/bin/env bash
# The world round the home example: the girl's first line, the trees, the flower field, the spirit
# and the camera in the dump.
. "$(dirname "$0")/lib/common.sh"

bash "$root/examples/girl_and_world/run.sh" "$game" "$tmp/d" >"$tmp/out" 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
line=$(sed -n 's/^0\.02 say //p' "$tmp/out")
[ -n "$line" ] || fail "no line from the girl at the start: $(cat "$tmp/out")"
jq -e --arg l "$line" '.talk | index($l) != null' "$root/game/Assets/GirlTalk.json" >/dev/null ||
  fail "not one of her lines: $line"
[ "$(grep -c ' say ' "$tmp/out")" = 1 ] || fail "more than one line in 10 s: $(cat "$tmp/out")"
for check in '.girl.text == ""' '.world.treesPlaced == 50' '.world.plots == 100' '(.trees | length) == 17' \
  '([.trees[].hearts] | min) >= 3' '([.trees[].hearts] | max) <= 8' '.flowers.records == 1000' \
  '.flowers.saved == []' '.spirit.discovered == false' '.spirit.mode == "undiscovered"' \
  '.spirit.text == "呜呜……"' '.camera.mode == "Lerp"'; do
  jq -e "$check" "$tmp/d/dump.json" >/dev/null || fail "dump: $check: $(jq -c '{girl,world,flowers,spirit,camera}' "$tmp/d/dump.json")"
done
echo "1 passed, 0 failed"
