#!/usr/bin/env bash
# What she carries into a capture comes back at home: she digs a block in the wild, takes it, walks
# into a catcher of each kind and finds her way back from its scene. Her stack is put down before the
# stump as the world starts again, and the block lying there is a wall: 60 s after her return (the
# first night fought with the orb meanwhile) it still stands at home.
. "$(dirname "$0")/lib/common.sh"

# dig_and_take <digs>: out into the wild, one cell struck until it breaks, its block taken.
dig_and_take() {
  printf '%s\n' '1.00 stick 0.0594 -0.9982' '3.50 release' '3.70 answer yes' '3.90 press 挖掘' '5.95 press 挖掘'
  local t=5.95
  if [ "$1" = 3 ]; then
    echo '8.00 press 挖掘'
    t=8.00
  fi
  awk -v t="$t" 'BEGIN { printf "%.2f stick 0.0475 -0.9989\n%.2f release\n%.2f press 观察\n%.2f tap 拿走\n%.2f answer yes\n",
    t + 1.80, t + 1.84, t + 2.09, t + 2.44, t + 2.84 }'
}
# attacks <from> <to>: the attack button pressed as soon as it is free; at night the orb fires.
attacks() {
  awk -v a="$1" -v b="$2" 'BEGIN { for (t = a; t < b; t += 1.12) printf "%.2f press 攻击1\n", t }'
}

# <kind>:<seed>:<digs>:<the walk into it>:<the way back>:<when the way back is taken>
cases=(
  "机械臂:3:3:16.54 stick 0.3714 0.9285|17.01 release:27.71 tap Canvas/回家:27.71"
  "大鸟:3:3:11.54 stick -0.3315 -0.9435|12.13 release:tap 大鸟/click:25.83"
  "瓶子:1:2:9.49 stick 0.1553 0.9879|10.39 release:21.09 tap Canvas/回家:21.09"
  "飞碟:3:3:42.54 stick -0.3763 -0.9265|43.04 release:53.74 tap Canvas/回家:53.74"
)
for case in "${cases[@]}"; do
  IFS=: read -r kind seed digs walk back free <<<"$case"
  {
    dig_and_take "$digs"
    tr '|' '\n' <<<"$walk"
    echo
    if [ "$kind" = 大鸟 ]; then
      for t in 16.83 17.83 18.83 19.83 20.83 21.83 22.83 23.83 24.83 25.83; do echo "$t $back"; done
    else
      echo "$back"
    fi
    attacks "$(awk -v t="$free" 'BEGIN { print t + 5 }')" "$(awk -v t="$free" 'BEGIN { print t + 66 }')"
  } | sed '/^$/d' >"$tmp/$kind.txt"
  end=$(awk -v t="$free" 'BEGIN { print t + 66 }')
  "$game" --headless --seed "$seed" --seconds "$end" --data-dir "$tmp/$kind" --script "$tmp/$kind.txt" --events \
    --dump "$tmp/$kind.json" >"$tmp/$kind.out" 2>"$tmp/err" || fail "$kind: run failed: $(cat "$tmp/err")"
  grep -q 'input-missed' "$tmp/$kind.out" && fail "$kind: a scripted action missed: $(cat "$tmp/$kind.out")"
  python3 - "$tmp/$kind.out" "$tmp/$kind.json" "$end" <<'PY' || fail "$kind: $(cat "$tmp/$kind.out")"
import json, sys
from events import read
events = read(sys.argv[1])
scenes = [(t, p) for t, k, p in events if k == "scene"]
assert [p for _, p in scenes][:3] == ["Main", scenes[1][1], "Main"] and scenes[1][1] != "Main", scenes
back = scenes[2][0]
assert float(sys.argv[3]) - back >= 60, (back, sys.argv[3])
assert (back, "sound", "丢下") in events, "the stack was not put down on the return"
d = json.load(open(sys.argv[2]))
assert d["scene"] == "Main" and d["carried"] == [], d["carried"]
walls = d["walls"]
assert len(walls) == 1 and walls[0]["name"] == "高级土块" and walls[0]["home"] and walls[0]["health"] > 0, walls
x, y, z = walls[0]["position"]
assert abs(x) < 10 and abs(z) < 10 and abs(y - 0.5) < 0.01, walls  # standing in the home area
PY
done
echo ok
