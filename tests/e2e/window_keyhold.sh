#!/usr/bin/env bash
# A key held in the window walks the player tagged "Player": D for one second moves her along +x
# (the dump's view.player), compared with a run where she stands still.
. "$(dirname "$0")/lib/common.sh"

printf '0.5 keydown D\n1.5 keyup D\n2 quit\n' >"$tmp/s.txt"
"$game" --seed 4 --data-dir "$tmp/d" --script "$tmp/s.txt" --dump "$tmp/dump.json" >/dev/null 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
jq -e '.view.player != null' "$tmp/dump.json" >/dev/null || fail "no player in the dump: $(cat "$tmp/dump.json")"
printf '2 quit\n' >"$tmp/still.txt"
"$game" --seed 4 --data-dir "$tmp/d2" --script "$tmp/still.txt" --dump "$tmp/still.json" >/dev/null 2>&1 ||
  fail "still run failed"
moved=$(jq -n --slurpfile a "$tmp/dump.json" --slurpfile b "$tmp/still.json" '$a[0].view.player[0] - $b[0].view.player[0]')
jq -e -n "$moved > 1" >/dev/null || fail "the player moved $moved m along x"
echo "1 passed, 0 failed"
