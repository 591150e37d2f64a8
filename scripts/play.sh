#!/usr/bin/env bash
# Sets up, builds and opens the game in its window (a desktop display is needed; without one SDL
# draws off screen). It plays in the player's own data directory, her saves and preferences. Extra
# arguments go to the game, e.g. --size 1920x1080. JOBS sets the build's parallelism (all cores by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target game
exec ./build/game "$@"
