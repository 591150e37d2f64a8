#!/usr/bin/env bash
# Records the logs that tests/e2e/golden_runs.sh compares the program's runs with. Run it again only
# when the game is meant to change what it does, and commit the new logs with that change:
#
#   bash tests/golden/record.sh build/game
#
# Writes tests/golden/<name>.events and tests/golden/<name>.dump.json for every run in runs.sh.
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/runs.sh"
golden_run_all "$game" "$root" "$here" >&2 || exit 1
echo "recorded ${#golden_runs[@]} runs in $here"
