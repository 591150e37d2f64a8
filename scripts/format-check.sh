#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, or when the window
# names something of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
# The window names nothing of the game: it learns the game's words from the vocabulary it is handed.
bash scripts/window-names-check.sh
