#!/usr/bin/env bash
# Eating a fruit: a saved game with an apple of three bites lying before the stump and the girl's
# hunger at 40. She observes it, eats it bite by bite through the eat window, and hunger rises.
#
#   examples/eat_a_fruit/run.sh build/game [data-dir] [seconds]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$(mktemp -d)}
seconds=${3:-6}
mkdir -p "$data"
cp "$here/SaveFile.json" "$data/SaveFile.json"
cp "$here/SaveFileAudo.json" "$data/SaveFileAudo.json"
"$game" --headless --seed 5 --seconds "$seconds" --data-dir "$data" --script "$here/eat.txt" --events \
  --dump "$data/dump.json"
