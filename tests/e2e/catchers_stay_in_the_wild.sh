#!/usr/bin/env bash
# Catchers come only in the wild. She digs a block with the flying saucer hovering near her and the
# catcher spawner due to send the next catcher in under 4 s, and flies home: from the take-off the
# spawner stands still, no danger marker shows, the saucer leaves and nothing waits for her at home.
# Then two long plays, with many flights home: no capture scene ever follows her entry into the home
# area before she has left it again.
. "$(dirname "$0")/lib/common.sh"

printf '%s\n' '1.00 stick 0.0594 -0.9982' '3.50 release' '3.70 answer yes' '3.90 press 挖掘' '5.95 press 挖掘' \
  '8.00 press 挖掘' '9.80 stick 0.0475 -0.9989' '9.84 release' '10.09 press 观察' '10.44 tap 拿走' '10.84 answer yes' \
  '42.54 press 回家' >"$tmp/flight.txt"
for s in 42.5 44 52; do
  "$game" --headless --seed 3 --seconds "$s" --data-dir "$tmp/d$s" --script "$tmp/flight.txt" --events \
    --dump "$tmp/$s.json" >"$tmp/$s.out" 2>"$tmp/err" || fail "run to $s s failed: $(cat "$tmp/err")"
done
grep -q 'input-missed' "$tmp/52.out" && fail "a scripted action missed: $(cat "$tmp/52.out")"
python3 - "$tmp/42.5.json" "$tmp/44.json" "$tmp/52.json" "$tmp/52.out" <<'PY' || fail "the flight home (above)"
import json, sys
from events import read
before, flying, home = (json.load(open(f)) for f in sys.argv[1:4])
def out(d):
    return [c["name"] for c in d["catchers"] if c["active"]]
# Before the take-off: in the wild, the saucer out, the next catcher due within 4 s.
assert before["player"]["area"] == "野外区域" and out(before) == ["飞碟"], (before["player"], before["catchers"])
assert before["wild"]["running"] and 0 < before["wild"]["remainingSpawnTime"] < 4, before["wild"]
# In the air and after the landing: the spawner still, no marker, no catcher out, nobody caught.
for d in (flying, home):
    assert not d["wild"]["running"] and not d["wild"]["dangerShown"], d["wild"]
    assert out(d) == [] and not any(c["captured"] for c in d["catchers"]), d["catchers"]
assert home["player"]["area"] == "家里区域" and not home["player"]["frozen"], home["player"]
assert [p for _, k, p in read(sys.argv[4]) if k == "scene"] == ["Main"]
PY

for play in s3:3:530 s7:7:800; do
  IFS=: read -r name seed seconds <<<"$play"
  "$game" --headless --seed "$seed" --seconds "$seconds" --data-dir "$tmp/$name" \
    --script "$root/tests/e2e/plays/long-$name.txt" --events >"$tmp/$name.out" 2>"$tmp/err" ||
    fail "$name: run failed: $(cat "$tmp/err")"
  python3 - "$tmp/$name.out" <<'PY' || fail "$name: caught after coming home: $(cat "$tmp/$name.out")"
from events import read
import sys
area, homecomings = None, 0
for t, kind, payload in read(sys.argv[1]):
    if kind == "message" and payload.startswith("我进入了 "):
        area = payload.split(" ", 1)[1]
        homecomings += area == "家里区域"
    elif kind == "scene" and payload in ("Arm", "Bird", "Bottle", "UFO"):
        assert area == "野外区域", (t, payload, area)
assert homecomings >= 5, homecomings
PY
done
echo ok
