#!/usr/bin/env bash
# A save file that cannot be written (its temporary file is blocked by a directory) is reported once,
# not at every attempt, however often the game tries: here a pause, and so a calendar save, every
# tenth of a second for 25 s.
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$tmp/d/SaveFile.json.tmp"
awk 'BEGIN { for (i = 1; i <= 250; ++i) printf "%.1f pause\n%.1f resume\n", i / 10, i / 10 }' >"$tmp/s.txt"
"$game" --headless --seconds 30 --seed 1 --data-dir "$tmp/d" --script "$tmp/s.txt" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 0 ] || fail "status $rc: $(tail -n3 "$tmp/err")"
writes=$(grep -c "Cannot write '.*SaveFile.json'" "$tmp/err")
clock=$(grep -c '保存失败' "$tmp/err")
[ "$writes" -ge 1 ] && [ "$writes" -le 2 ] || fail "$writes write errors logged: $(head -n5 "$tmp/err")"
[ "$clock" -le 2 ] || fail "$clock calendar save errors logged"
[ "$(wc -l <"$tmp/err")" -le 10 ] || fail "$(wc -l <"$tmp/err") log lines: $(head -n12 "$tmp/err")"
echo ok
