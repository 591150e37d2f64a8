#!/usr/bin/env bash
# Makes the pictures under docs/ from the program itself, each a scripted run in the 1280x720 window
# under a virtual display, its last frame written by --screenshot:
#   docs/day.png       the first morning, the girl walking out past the stump
#   docs/night.png     the first night's battle: the wave, the orb's shots, the timing bar
#   docs/carrying.png  three things on her stack in the dig area, a tower over her head
#   docs/home.png      the home interior with its furniture
#   docs/capture.png   a capture scene ("Bird"), three taps on the bird done
# Usage: scripts/screenshots.sh [GAME] [OUT_DIR]   (build/game and docs by default)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/game}
out=${2:-docs}
[ -x "$game" ] || { echo "screenshots: no program at $game (build it first)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shot NAME SECONDS SCRIPT [game options...]: a run from a fresh data directory.
shot() {
  local name=$1 seconds=$2 script=$3
  shift 3
  rm -rf "$tmp/data" && mkdir -p "$tmp/data"
  [ -f "$tmp/$name.save" ] && cp "$tmp/$name.save" "$tmp/data/SaveFile.json"
  printf '%s\n' "$script" >"$tmp/$name.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --seed 5 --seconds "$seconds" --data-dir "$tmp/data" \
    --script "$tmp/$name.txt" --screenshot "$out/$name.png" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" ||
    { echo "screenshots: $name failed: $(cat "$tmp/$name.err")" >&2; exit 1; }
  if grep -q input-missed "$tmp/$name.out"; then
    echo "screenshots: $name: a scripted action missed: $(grep input-missed "$tmp/$name.out")" >&2
    exit 1
  fi
  echo "$out/$name.png"
}

shot day 6.5 "2.5 answer yes
3.0 stick 0.7 -0.7
3.4 release
5.8 answer yes"

# The orb's shots: a press as soon as the attack button is free, each stopping the bar in its band;
# the tips of the first day and of the battle answered.
shot night 67.2 "2.5 answer yes
60.5 answer no
62.20 press 攻击1
63.32 press 攻击1
64.44 press 攻击1
64.6 answer no
65.56 press 攻击1
66.68 press 攻击1"

shot carrying 27.8 "$(cat <<'SCRIPT'
1    stick 0 -1
2.5  answer yes
2.9  release
3.5  press 挖掘
4.0  answer no
5.7  press 挖掘
8.2  answer no
8.3  press 观察
8.5  tap 拿走
9.0  stick 0 -1
9.3  release
9.9  press 挖掘
11.0 answer no
12.1 press 挖掘
14.3 press 挖掘
16.9 press 观察
17.1 tap 拿走
17.3 answer no
17.5 stick 0 -1
17.8 release
18.4 press 挖掘
20.6 press 挖掘
22.8 press 挖掘
25.4 press 观察
25.6 tap 拿走
26.8 stick 0.6 0.8
27.2 release
SCRIPT
)"

# The furniture that the mornings unlock, all of it.
printf '{"FurnituresList": {"type": "string[]", "value": ["chuang", "huolu", "taideng", "biao"]}}\n' \
  >"$tmp/home.save"
shot home 9.0 "0.5 tap 信息窗口/关闭
1.0 stick 1 0
1.6 release" --scene Home

shot capture 4.0 "1.0 tap 大鸟/click
2.0 tap 大鸟/click
3.0 tap 大鸟/click" --scene Bird
