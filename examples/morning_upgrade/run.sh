#!/usr/bin/env bash
# A morning upgrade on day 2. The saved game stands on the morning of day 2 with spring's timer two
# seconds from its end, and the home already at its maximum of 200. When spring ends the new season
# brings the day's change: one of the player's speed and the critical damage range rises (the capped
# home is skipped) and the dialog announces it.
#
#   examples/morning_upgrade/run.sh build/game [data-dir]
#
# Prints the program's events; the state at exit is written to <data-dir>/dump.json.
set -eu
game=$1
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$(mktemp -d)}
mkdir -p "$data"
cp "$here/SaveFile.json" "$data/SaveFile.json"
"$game" --headless --seed 5 --seconds 4 --data-dir "$data" --events --dump "$data/dump.json"
