#!/usr/bin/env bash
# Fails when the engine names something of the game. The game hands its vocabulary over where it
# registers (game::RegisterGame: its layers, save files, scenes and templates), so the engine's sources hold
# none of it: no Chinese text, none of the game's class names, and none of the names the game gives
# to tags, layers, save files, scenes, templates and objects. The game's names are read from the game itself,
# so a class or a name added to the game is covered without a change here.
# Usage: scripts/game-names-check.sh [DIR...]   (the folders of ENGINE_DIRS by default)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

# The folders whose sources must name nothing of the game.
ENGINE_DIRS=(engine)

# Words of the engine's own that one of the game's classes is also named (Random::Seed).
ENGINE_WORDS=(Seed)
# Names the game uses because they are the engine's: the main camera's tag, the engine's own layers
# and the save files' entry field.
ENGINE_NAMES=(MainCamera Default "Ignore Raycast" value)

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) | sort; }

# The game's classes: one class per file under game/Scripts, named after the class.
game_classes() {
  sources game/Scripts | xargs -n1 basename | sed 's/\.[^.]*$//' | sort -u |
    grep -vxF -f <(printf '%s\n' "${ENGINE_WORDS[@]}")
}

# The names the game passes to the engine's naming calls (tags, layers, save files, scenes,
# templates, objects and paths of them, event kinds and script hooks), each part of a slash path on its own; Chinese
# ones are caught as Chinese text.
game_names() {
  {
    sources game | xargs grep -hoP \
      '\b(SetTag|CompareTag|FindWithTag|FindGameObjectsWithTag|NameToLayer|Define|RegisterScene|LoadScene|LoadSceneAsync|Register|Create|Find|Instantiate|Emit|Set)\(\s*(\d+,\s*)?"\K[^"]+'
    sources game | xargs grep -hoP '\bGetMask\(\{\K[^}]*' | grep -oP '"[^"]+"' | tr -d '"'
    sources game | xargs grep -hoP '\bNameFiles\(\K[^)]*' | grep -oP '"[^"]+"' | tr -d '"'
  } | tr '/' '\n' | grep -vP '^$|[^\x00-\x7f]' | sort -u |
    grep -vxF -f <(printf '%s\n' "${ENGINE_NAMES[@]}")
}

found=0
report() {  # what, grep output
  [ -z "$2" ] && return
  printf '%s\n%s\n' "$1" "$2" >&2
  found=1
}

check_dirs() {
  local files
  files=$(sources "$@")
  [ -z "$files" ] && return
  # shellcheck disable=SC2086
  report "Chinese text:" "$(grep -nP '[\x{3000}-\x{303f}\x{3400}-\x{9fff}\x{ff00}-\x{ffef}]' $files || true)"
  # shellcheck disable=SC2086
  report "the game's class names:" "$(grep -nwF -f <(game_classes) $files || true)"
  # shellcheck disable=SC2086
  report "the game's names:" "$(grep -nF -f <(game_names | sed 's/.*/"&"/') $files || true)"
}

if [ $# -gt 0 ]; then check_dirs "$@"; else check_dirs "${ENGINE_DIRS[@]}"; fi
if [ "$found" -ne 0 ]; then
  echo "the engine names the game: the game hands these over where it registers (game::RegisterGame)" >&2
  exit 1
fi
