#!/usr/bin/env bash
# Sets up, builds and runs the game headless for one in-game day, printing its events. It plays in a
# fresh temporary data directory, removed afterwards, so that a try never reads or overwrites the
# player's saves (scripts/play.sh plays in the player's own). Extra arguments go to the game and
# override the defaults below (--data-dir DIR plays in DIR). JOBS sets the build's parallelism (all
# cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target game
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
./build/game --headless --seconds 120 --events --data-dir "$data" "$@"
