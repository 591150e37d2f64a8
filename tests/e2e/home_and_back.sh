#!/usr/bin/env bash
# The home interior: from the world the example walks into the stump, goes home with the go-home
# button, goes to bed, gets up and goes back to the world once; the dump shows the interior while she
# walks and while she sleeps.
. "$(dirname "$0")/lib/common.sh"
example="$root/examples/home-and-back.txt"

# A save with the bed unlocked, as the morning of day 2 leaves it.
fresh() {
  rm -rf "$tmp/d" && mkdir -p "$tmp/d"
  printf '{"FurnituresList": {"type": "string[]", "value": ["chuang"]}}\n' >"$tmp/d/SaveFile.json"
}

fresh
"$game" --headless --seed 2 --data-dir "$tmp/d" --script "$example" --events \
  --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a scripted tap missed: $(cat "$tmp/out")"
python3 - "$tmp/out" "$tmp/dump.json" <<'PY' || fail "events: $(cat "$tmp/out")"
import json, sys
from events import read
events = read(sys.argv[1])
kinds = [(k, p) for _, k, p in events]
assert kinds[0] == ("scene", "Main"), kinds[:3]
assert ("music", "开头") in kinds
assert any(k == "dialog" and p.startswith("欢迎回到家树墩") for k, p in kinds)
scenes = [(t, p) for t, k, p in events if k == "scene"]
assert [p for _, p in scenes] == ["Main", "Home", "Main"], scenes  # the double tap loads "Main" once
assert 3.0 < scenes[1][0] < 4.5, scenes  # the go-home button's save, then the mask
assert 19.5 < scenes[2][0] < 21.5, scenes
# The three clicks of the leave button inside (the dialogs of the world click too).
clicks = [t for t, k, p in events if (k, p) == ("sound", "按钮1") and scenes[1][0] < t < scenes[2][0]]
assert len(clicks) == 3, clicks
d = json.load(open(sys.argv[2]))
assert d["scene"] == "Main" and d["transition"]["pendingScene"] is None, d
PY

# While she walks, and while she sleeps.
fresh
"$game" --headless --seed 2 --data-dir "$tmp/d" --script "$example" --seconds 6.5 \
  --dump "$tmp/walk.json" >/dev/null 2>"$tmp/err" || fail "walk run failed: $(cat "$tmp/err")"
jq -e '.scene == "Home" and .interior.girl[0] > 3 and .interior.asleep == false and .interior.label == "睡觉"' "$tmp/walk.json" >/dev/null ||
  fail "walk dump: $(cat "$tmp/walk.json")"
fresh
"$game" --headless --seed 2 --data-dir "$tmp/d" --script "$example" --seconds 13 \
  --dump "$tmp/sleep.json" >/dev/null 2>"$tmp/err" || fail "sleep run failed: $(cat "$tmp/err")"
for check in '.interior.asleep == true' '.interior.label == "起床"' '.interior.furniture == ["chuang"]' \
  '.interior.sleepBar > 0.4 and .interior.sleepBar < 0.6' '.interior.girl[0] > 5.29 and .interior.girl[0] < 5.31' \
  '.cache | startswith("Cache: 0/100")' '.settings.frameRate == 60'; do
  jq -e "$check" "$tmp/sleep.json" >/dev/null || fail "sleep dump: $check: $(cat "$tmp/sleep.json")"
done
echo ok
