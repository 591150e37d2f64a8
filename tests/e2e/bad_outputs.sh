#!/usr/bin/env bash
# The program's outputs in bad places. A dump or a screenshot named onto what is not a regular file
# (a FIFO, a device, a directory) is refused at once, before anything is played, with status 1. One
# whose write fails is said, with status 1, the saves made all the same. An event stream that cannot
# be written (a full device, a reader that has gone) ends there, said once: the run plays on through
# its saves and its status is 1. Closed standard descriptors take no file of the game's.
. "$(dirname "$0")/lib/common.sh"

mkfifo "$tmp/fifo"
mkdir "$tmp/adir"
while read -r what file kind; do
  timeout 20 "$game" --seconds 5 --data-dir "$tmp/refused" "--$what" "$file" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ $rc = 1 ] || fail "--$what $file: status $rc: $(cat "$tmp/err")"
  grep -q "cannot write the $what to $file: it is $kind, not a regular file" "$tmp/err" ||
    fail "--$what $file: $(cat "$tmp/err")"
  [ ! -e "$tmp/refused" ] || fail "--$what $file: played all the same"
done <<EOF_CASES
dump $tmp/fifo a FIFO
dump /dev/full a character device
dump $tmp/adir a directory
screenshot $tmp/fifo a FIFO
screenshot /dev/null a character device
EOF_CASES
echo "refused outputs: ok"

# The run of case $1 (the game's further arguments after it) ended with status 1, said $2 once and
# saved its quit: the player data and a whole dump of the same moment.
printf '0.5 stick 0 1\n' >"$tmp/walk.txt"
run() {
  local case=$1
  shift
  "$game" --headless --seconds 30 --seed 5 --data-dir "$tmp/$case" --script "$tmp/walk.txt" "$@" 2>"$tmp/$case.err"
  echo $? >"$tmp/$case.rc"
}
check() {
  [ "$(cat "$tmp/$1.rc")" = 1 ] || fail "$1: status $(cat "$tmp/$1.rc"): $(cat "$tmp/$1.err")"
  [ "$(grep -c "$2" "$tmp/$1.err")" = 1 ] || fail "$1: $(cat "$tmp/$1.err")"
  python3 - "$tmp/$1/SaveFile.json" "$tmp/$1.json" <<'PY' || fail "$1: not saved"
import json, os, sys
save = json.load(open(sys.argv[1]))
assert save["SeasonTime_DayTimer"]["value"] > 29, save
if os.path.exists(sys.argv[2]):
    assert json.load(open(sys.argv[2]))["time"] >= 30
PY
}

run proc --dump /proc/version
check proc "cannot write the dump to /proc/version: "
run full --events --dump "$tmp/full.json" >/dev/full
check full "standard output cannot be written (No space left on device)"
# A reader that has gone: a FIFO opened both ways, then its reading end closed.
exec 3<>"$tmp/fifo" 4>"$tmp/fifo" 3<&-
run pipe --events --dump "$tmp/pipe.json" >&4
exec 4>&-
check pipe "standard output cannot be written (Broken pipe)"
echo "failed writes: ok"

# Closed stdout, stderr, or all three: events and log lines go nowhere, the lock file stays empty and
# every save is whole.
for closed in ">&- 2>/dev/null" "2>&- >/dev/null" "<&- >&- 2>&-"; do
  rm -rf "$tmp/closed"
  eval "\"\$game\" --headless --seconds 30 --seed 5 --data-dir \"\$tmp/closed\" --events --log info $closed" ||
    fail "$closed: status $?"
  [ ! -s "$tmp/closed/game.lock" ] || fail "$closed: the lock file holds $(head -c 200 "$tmp/closed/game.lock")"
  python3 - "$tmp/closed" <<'PY' || fail "$closed: a save is not whole"
import json, os, sys
for f in ("SaveFile.json", "SaveFileAudo.json", "prefs.json"):
    assert isinstance(json.load(open(os.path.join(sys.argv[1], f))), dict), f
PY
done
echo "closed descriptors: ok"
echo ok
