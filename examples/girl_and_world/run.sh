#!/usr/bin/env bash
# Scene "Main" as it starts on a fresh install: the talking girl's first line, the scattered trees
# and flowers and the crying spirit, 10 s of it.
#
#   examples/girl_and_world/run.sh build/game [data-dir]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
data=${2:-$(mktemp -d)}
mkdir -p "$data"
"$game" --headless --seed 3 --seconds 10 --data-dir "$data" --events --dump "$data/dump.json"
