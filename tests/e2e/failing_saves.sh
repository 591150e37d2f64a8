#!/usr/bin/env bash
# Saves that cannot be written are reported once, not at every attempt, however often the game tries:
# here a pause, and so a calendar save, every tenth of a second for 25 s, under a file-size limit of
# nothing (as on a full disk). The program itself turns the limit's signal into a failed write: the run
# is not killed at its first save, ends with status 0 and leaves no temporary file. Its output goes
# through pipes, which the limit does not cover.
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$tmp/d"
awk 'BEGIN { for (i = 1; i <= 250; ++i) printf "%.1f pause\n%.1f resume\n", i / 10, i / 10 }' >"$tmp/s.txt"
{ (ulimit -f 0 && exec "$game" --headless --seconds 30 --seed 1 --data-dir "$tmp/d" --script "$tmp/s.txt" --events) |
  cat >"$tmp/out"; } 2> >(cat >"$tmp/err")
rc=${PIPESTATUS[0]}
wait
[ $rc -eq 0 ] || fail "status $rc: $(tail -n3 "$tmp/err")"
tail -n1 "$tmp/out" | grep -q " quit $" || fail "did not play to the end: $(tail -n3 "$tmp/out")"
for f in SaveFile.json SaveFileAudo.json prefs.json; do
  n=$(grep -c "Cannot write '.*$f'.*File too large" "$tmp/err")
  [ "$n" -ge 1 ] && [ "$n" -le 2 ] || fail "$n write errors logged for $f: $(head -n5 "$tmp/err")"
done
clock=$(grep -c '保存失败' "$tmp/err")
[ "$clock" -le 2 ] || fail "$clock calendar save errors logged"
[ "$(wc -l <"$tmp/err")" -le 12 ] || fail "$(wc -l <"$tmp/err") log lines: $(head -n14 "$tmp/err")"
left=$(find "$tmp/d" -name '*.tmp')
[ -z "$left" ] || fail "temporary files left: $left"
echo ok
