#!/usr/bin/env bash
# A whole cycle: day 1 to the day-12 ending and the reset to day 1, from the prepared save beside
# this script, headless and seeded.
#
#   examples/whole_cycle/run.sh build/game [data-dir]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$(mktemp -d)}
mkdir -p "$data"
cp "$here/SaveFile.json" "$data/SaveFile.json"
cp "$here/SaveFileAudo.json" "$data/SaveFileAudo.json"
"$game" --headless --seed 3 --data-dir "$data" --script "$here/cycle.txt" --events --dump "$data/dump.json"
