#!/usr/bin/env bash
# The game's runs stay the same: every run listed in tests/golden/runs.sh (three seeds of the
# examples' scripts, a few hundred game seconds each, and a whole cycle) is made again, and its
# event log and dump must match the recorded ones byte for byte. Both hold game time and frame counts only, no wall
# clock, so nothing is left out of the comparison. When the game is meant to change what it does,
# record them again with `bash tests/golden/record.sh build/game` and commit the new logs.
. "$(dirname "$0")/lib/common.sh"
. "$root/tests/golden/runs.sh"

failed=()
runs=$(golden_run_all "$game" "$root" "$tmp") || failed+=("$runs")
for run in "${golden_runs[@]}"; do
  name=${run%% *}
  [ -e "$tmp/$name.events" ] || continue
  for part in events dump.json; do
    cmp -s "$root/tests/golden/$name.$part" "$tmp/$name.$part" ||
      failed+=("$name.$part differs: $(diff "$root/tests/golden/$name.$part" "$tmp/$name.$part" | head -5)")
  done
done
[ ${#failed[@]} -eq 0 ] || fail "$(printf '%s\n' "${failed[@]}")"
echo ok
