#!/usr/bin/env bash
# What the world holds at a quit is what the next start finds:
# - a wall built from an earth block that its pool hands out again, after an earlier wall was struck
#   down, is saved like any wall and stands at the next start;
# - what she carries at a quit in the wild is left there, 0.5 below her, and saved there: the next
#   start finds it in the wild, not at home.
. "$(dirname "$0")/lib/common.sh"

# Runs the game on the data directory $1, made with three eggs already found (so that every cell
# gives a block), playing the script $tmp/$1.txt; further options follow.
play() {
  local data=$1
  shift
  mkdir -p "$tmp/$data"
  echo '{"totalEggsGenerated": {"type": "int", "value": 3}}' >"$tmp/$data/SaveFile.json"
  "$game" --headless --seed 5 --data-dir "$tmp/$data" --script "$tmp/$data.txt" --events \
    --dump "$tmp/$data.quit.json" "$@" >"$tmp/$data.out" 2>"$tmp/$data.err" ||
    fail "$data: status $?: $(cat "$tmp/$data.err")"
}
# The first seconds of day 1: out into the wild, a cell dug until it breaks, its block taken.
take_a_block() {
  printf '%s\n' '1 stick 0 -1' '2.9 release' '3.5 press 挖掘' '5.7 press 挖掘' '8.3 press 观察' '8.5 tap 拿走'
}
# The dump of a short start on the data directory $1, after a play on it.
next_start() {
  "$game" --headless --seed 5 --seconds 2 --data-dir "$tmp/$1" --dump "$tmp/$1.next.json" \
    >/dev/null 2>"$tmp/$1.next.err" || fail "$1: the next start: $(cat "$tmp/$1.next.err")"
}

# Day 1: a medium block dug, flown home and put down (a wall); the undefended night breaks it and is
# lost; on the replayed morning the next medium block (the same object again) becomes a wall, then quit.
take_a_block >"$tmp/wall.txt"
cat >>"$tmp/wall.txt" <<'SCRIPT'
9.0 press 回家
15 press 放下
80 stick 0.3 -1
81.9 release
82.5 press 挖掘
84.7 press 挖掘
86.9 press 挖掘
89.3 press 观察
89.5 tap 拿走
90 press 回家
96 press 放下
98 quit
SCRIPT
play wall
next_start wall
python3 - "$tmp/wall.out" "$tmp/wall.quit.json" "$tmp/wall.next.json" <<'PY' || fail "wall: the wall from the reused block (above)"
import json, sys
from events import read
events = read(sys.argv[1])
put = [t for t, k, p in events if (k, p) == ("message", "我丢掉了一个 中等土块")]
broken = [t for t, k, p in events if (k, p) == ("sound", "墙碎裂")]
assert len(put) == 2 and len(broken) == 1 and put[0] < broken[0] < put[1], (put, broken)
quit, nxt = (json.load(open(f))["walls"] for f in sys.argv[2:4])
assert len(quit) == 1 and quit[0]["home"], quit
same = lambda a, b: {**a, "position": None} == {**b, "position": None} and all(
    abs(u - v) < 1e-3 for u, v in zip(a["position"], b["position"]))
assert len(nxt) == 1 and same(nxt[0], quit[0]), (quit, nxt)
PY
# A block dug and taken in the wild, and the game quit while she carries it.
take_a_block >"$tmp/carried.txt"
echo '10 quit' >>"$tmp/carried.txt"
play carried
cp "$tmp/carried/SaveFileAudo.json" "$tmp/carried.saved.json"
next_start carried
python3 - "$tmp/carried.quit.json" "$tmp/carried.saved.json" "$tmp/carried.next.json" <<'PY' ||
import json, sys
quit = json.load(open(sys.argv[1]))
assert quit["carried"] == ["中等土块"] and quit["player"]["area"] == "野外区域", quit["player"]
x, y, z = quit["player"]["position"]
saved = json.load(open(sys.argv[2]))["Main"]["value"]["objects"]
assert len(saved) == 1 and not saved[0].get("parent"), saved
assert all(abs(a - b) < 1e-3 for a, b in zip(saved[0]["position"], [x, y - 0.5, z])), (saved, x, y, z)
walls = json.load(open(sys.argv[3]))["walls"]
assert len(walls) == 1 and not walls[0]["home"], walls
assert abs(walls[0]["position"][0] - x) < 0.01 and abs(walls[0]["position"][2] - z) < 0.01, (walls, x, z)
PY
  fail "carried: the block she carried at the quit in the wild (above)"
echo ok
