#!/usr/bin/env bash
# Dragons at home: a saved game with one placed dragon and an egg planted 7 steps of 10 ago. The egg
# hatches 3 s in; the night is started from the HUD at 3 s and the two dragons fight it alone.
#
#   examples/dragons_home/run.sh build/game [data-dir] [seconds]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$(mktemp -d)}
seconds=${3:-45}
mkdir -p "$data"
cp "$here/SaveFile.json" "$data/SaveFile.json"
cp "$here/SaveFileAudo.json" "$data/SaveFileAudo.json"
"$game" --headless --seed 5 --seconds "$seconds" --data-dir "$data" --script "$here/night.txt" --events \
  --dump "$data/dump.json"
