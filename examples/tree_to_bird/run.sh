#!/usr/bin/env bash
# A fruit tree struck until it drops: the girl walks to the nearest fruit tree of seed 5 and swings at
# it until its last heart is gone; 2 s later it drops a food or a pet bird.
#
#   examples/tree_to_bird/run.sh build/game [data-dir]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$(mktemp -d)}
mkdir -p "$data"
"$game" --headless --seed 5 --seconds 14 --data-dir "$data" --script "$here/strike.txt" --events \
  --dump "$data/dump.json"
