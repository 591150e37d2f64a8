#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, or when the engine or
# the window names something of the game (scripts/game-names-check.sh, scripts/window-names-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
bash scripts/game-names-check.sh
# The window learns the game's words from the vocabulary it is handed when the game registers.
bash scripts/game-names-check.sh app/window
bash scripts/window-names-check.sh
