#!/usr/bin/env bash
# Caught and back: the example walks into the wild, is caught by the big bird, taps herself free in
# scene "Bird" and is back in the world; then each capture scene's own way back, started directly.
. "$(dirname "$0")/lib/common.sh"

"$game" --headless --seed 3 --seconds 45 --data-dir "$tmp/d" --script "$root/examples/caught-and-back.txt" \
  --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a scripted action missed: $(cat "$tmp/out")"
python3 - "$tmp/out" "$tmp/dump.json" <<'PY' || fail "events: $(cat "$tmp/out")"
import json, sys
from events import read
events = read(sys.argv[1])
def first(kind, payload):
    return next(i for i, (_, k, p) in enumerate(events) if (k, p) == (kind, payload))
scenes = [(t, p) for t, k, p in events if k == "scene"]
assert [p for _, p in scenes] == ["Main", "Bird", "Main"], scenes
wild = first("message", "我进入了 野外区域")
bird = first("scene", "Bird")
assert wild < bird < first("music", "被鸟抓"), events
taps = [t for t, k, p in events if (k, p) == ("sound", "敲鸟")]
assert len(taps) == 10 and all(scenes[1][0] < t < scenes[2][0] for t in taps), taps
# The tenth tap frees her; the world comes back after the 2-s wait, the closing and the hold.
assert 4.0 < scenes[2][0] - taps[-1] < 5.5, (taps[-1], scenes[2])
assert events[-1][1] == "quit", events[-1]
d = json.load(open(sys.argv[2]))
assert d["scene"] == "Main" and d["transition"]["pendingScene"] is None, d["transition"]
p = d["player"]
assert not p["frozen"] and p["area"] == "家里区域", p
assert len(d["catchers"]) == 4 and not any(c["active"] or c["captured"] for c in d["catchers"]), d["catchers"]
assert d["wild"]["running"] is False, d["wild"]
assert d["birds"] == [], d["birds"]
PY

# Half-way through the taps: scene "Bird" counts what is left.
"$game" --headless --seed 3 --seconds 30 --data-dir "$tmp/d2" --script "$root/examples/caught-and-back.txt" \
  --dump "$tmp/mid.json" >/dev/null 2>"$tmp/err" || fail "mid run failed: $(cat "$tmp/err")"
jq -e '.scene == "Bird" and .capture.tapsLeft == 5 and .capture.escaping == false' "$tmp/mid.json" >/dev/null ||
  fail "mid dump: $(cat "$tmp/mid.json")"

# Each return button shows 5 s into its scene; the bottle's change starts at the tap, the others'
# 2 s later. A tap before the button shows misses.
for case in "Arm:9.5:11" "UFO:9.5:11" "Bottle:7.5:9"; do
  IFS=: read -r scene lo hi <<<"$case"
  printf '4 tap Canvas/回家\n5.5 tap Canvas/回家\n' >"$tmp/s.txt"
  "$game" --headless --scene "$scene" --seconds 14 --data-dir "$tmp/$scene" --script "$tmp/s.txt" --events \
    >"$tmp/$scene.out" 2>"$tmp/err" || fail "$scene run failed: $(cat "$tmp/err")"
  [ "$(grep -c 'input-missed' "$tmp/$scene.out")" -eq 1 ] || fail "$scene: the early tap: $(cat "$tmp/$scene.out")"
  back=$(grep ' scene Main$' "$tmp/$scene.out" | head -n1 | cut -d' ' -f1)
  [ -n "$back" ] || fail "$scene: no way back: $(cat "$tmp/$scene.out")"
  python3 -c "import sys; sys.exit(not ($lo < $back < $hi))" || fail "$scene: back at $back"
  "$game" --headless --scene "$scene" --seconds 6 --data-dir "$tmp/$scene-dump" --dump "$tmp/$scene.json" \
    >/dev/null 2>"$tmp/err" || fail "$scene dump run failed: $(cat "$tmp/err")"
  jq -e --arg s "$scene" '.capture.scene == $s and .capture.returnShown == true' "$tmp/$scene.json" >/dev/null ||
    fail "$scene dump: $(cat "$tmp/$scene.json")"
done
grep -q ' music UFO$' "$tmp/UFO.out" || fail "no saucer music: $(cat "$tmp/UFO.out")"
grep -q ' music Bottle$' "$tmp/Bottle.out" || fail "no bottle music: $(cat "$tmp/Bottle.out")"
sed '/ scene Main$/q' "$tmp/Arm.out" | grep -q ' music ' && fail "the arm's scene plays music: $(cat "$tmp/Arm.out")"
echo ok
