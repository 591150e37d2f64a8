#!/usr/bin/env bash
# Sets up, builds and runs the game headless for one in-game day, printing its events.
# Extra arguments go to the game (they override the defaults below). JOBS sets the build's
# parallelism (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target game
exec ./build/game --headless --seconds 120 --events "$@"
