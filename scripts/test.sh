#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [build-dir] [extra cmake args...]
# JOBS sets how many compiles and tests run at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build}
shift || true
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$dir" -DSTUMP_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$jobs"
ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
