#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, or when the engine names
# something of the game (scripts/game-names-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
bash scripts/game-names-check.sh
