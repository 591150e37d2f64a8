#!/usr/bin/env bash
# Fails when the window front end (app/window) names something of the game: a Chinese name or text
# that the game's code writes (an object, a button, a sound), or a tag or layer that the game sets.
# The window learns all of these from the vocabulary the game hands over when it registers.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t window < <(git ls-files 'app/window/*.h' 'app/window/*.cpp')
mapfile -t game < <(git ls-files 'game/*.h' 'game/*.cpp')

# Every string literal of the game's code, without its quotes.
literals=$(grep -ohP '"(?:[^"\\\n]|\\.)*"' "${game[@]}" | sed 's/^"//; s/"$//' | sort -u)
# Tags and layers the game gives its objects, apart from the engine's own.
marks=$(grep -ohP '(SetTag|CompareTag|FindWithTag|FindGameObjectsWithTag|NameToLayer)\("\K[^"]+' "${game[@]}" |
  sort -u | grep -vxE 'Default|Ignore Raycast|Untagged|MainCamera' || true)

found=0
report() {  # what was found, and where
  echo "app/window names the game's \"$1\":" >&2
  grep -nF -- "$2" "${window[@]}" >&2
  found=1
}
while IFS= read -r text; do
  [ -n "$text" ] || continue
  grep -qP '\p{Han}' <<<"$text" || continue
  # Names of two characters or more anywhere, comments too; a single character only as a literal.
  if [ "$(printf '%s' "$text" | wc -m)" -ge 2 ]; then
    if grep -qF -- "$text" "${window[@]}"; then report "$text" "$text"; fi
  elif grep -qF -- "\"$text\"" "${window[@]}"; then
    report "$text" "\"$text\""
  fi
done <<<"$literals"
while IFS= read -r mark; do
  [ -n "$mark" ] || continue
  if grep -qF -- "\"$mark\"" "${window[@]}"; then report "$mark" "\"$mark\""; fi
done <<<"$marks"
exit $found
