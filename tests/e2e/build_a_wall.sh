#!/usr/bin/env bash
# The build-a-wall example: earth blocks dug in the wild ride home on the stack, go down last in,
# first out and stand as walls; at night the enemies strike and break the walls before the home.
. "$(dirname "$0")/lib/common.sh"
example="$root/examples/build-a-wall.txt"

# run <seconds> <name>: a fresh game up to that time, its events in <name>.out and its dump in <name>.json.
run() {
  rm -rf "$tmp/d"
  "$game" --headless --seed 5 --seconds "$1" --data-dir "$tmp/d" --script "$example" --events \
    --dump "$tmp/$2.json" >"$tmp/$2.out" 2>"$tmp/err" || fail "run to $1 s failed: $(cat "$tmp/err")"
}

run 95 night
out="$tmp/night.out"
grep -q 'input-missed' "$out" && fail "a scripted action missed: $(cat "$out")"
python3 - "$out" <<'PY' || fail "events: $(cat "$out")"
import sys
from events import read
events = [(t, kind + " " + payload) for t, kind, payload in read(sys.argv[1])]
def at(text):
    times = [t for t, e in events if e == text]
    assert times, "no " + text
    return times
taken = [at("message 哇哦，" + n)[0] for n in ("中等土块", "龙蛋", "高级土块")]
dropped = [at("message 我丢掉了一个 " + n)[0] for n in ("高级土块", "龙蛋", "中等土块")]
assert taken == sorted(taken) and dropped == sorted(dropped) and taken[-1] < dropped[0], (taken, dropped)
start, lost = at("battle 开始战斗")[0], at("banner 守护失败！")[0]
breaks = at("sound 墙碎裂")
assert len(breaks) == 2 and start < breaks[0] < breaks[1] < lost, (start, breaks, lost)
strikes = [t for t, e in events if e.startswith("sound 敌人攻击")]
assert strikes and start < strikes[0] < breaks[0], strikes[:3]
PY
second=$(grep ' sound 墙碎裂$' "$out" | tail -n1 | cut -d' ' -f1)

# On the way home: three on the stack, bottom to top; the blocks are still wild.
run 26 carried
jq -e '.carried == ["中等土块", "龙蛋", "高级土块"] and ([.walls[].home] == [false, false])' "$tmp/carried.json" \
  >/dev/null || fail "carried dump: $(jq -c '{carried, walls}' "$tmp/carried.json")"
# Put down at home: two walls, nothing carried, the panel closed.
run 40 home
jq -e '.carried == [] and ([.walls[] | [.level, .home]] == [[1, true], [2, true]]) and .panel.open == false
  and .hud.homeText == "50/50"' "$tmp/home.json" >/dev/null ||
  fail "home dump: $(jq -c '{carried, walls, panel, hud}' "$tmp/home.json")"
# Just after the second wall broke the home has not been touched yet.
run "$(awk -v t="$second" 'BEGIN { print t + 0.1 }')" broken
jq -e '.walls == [] and .homeHealth == 50 and .enemies > 0' "$tmp/broken.json" >/dev/null ||
  fail "after the walls: $(jq -c '{walls, homeHealth, enemies}' "$tmp/broken.json")"
echo ok
