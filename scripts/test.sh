#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [build-dir] [extra cmake args...]
# CTEST_ARGS (environment) is passed on to ctest, e.g. CTEST_ARGS="-LE window" to leave out the window's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DWERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
# shellcheck disable=SC2086
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300 ${CTEST_ARGS:-}
