#!/usr/bin/env bash
# The data directory in bad surroundings: read-only, full, a file where the directory should be,
# links, files planted where the game makes its temporary files, a FIFO for the preferences, and a
# second game process on the same directory. Each time the game says so clearly (the first failure of
# each file names it and the reason, then at most once a minute), plays on to the end of its run, and
# leaves the files already there as they were. Read-only and full are small memory file systems in a
# private mount namespace (unshare); where mounting is not allowed, the full disk is a file-size limit
# (whose signal the program itself ignores, so that the write fails instead) and read-only is skipped.
. "$(dirname "$0")/lib/common.sh"

secs=130
# A game under way: the trip into the home and back writes every file, from a day-3 save.
mkdir -p "$tmp/base"
cat >"$tmp/base/SaveFile.json" <<'JSON'
{"SeasonTime_CurrentDay":{"type":"int","value":3},"HomeHealth":{"type":"int","value":41},
 "playerData":{"type":"object","value":{"currentCoin":250,"currentHunger":60,"playerMaxHunger":100,"currentAttack":3,"playerSpeed":12.0}}}
JSON
printf '0.5 stick 0 1\n1.2 release\n2 tap Canvas/回家\n6 tap 信息窗口/关闭\n11 tap Canvas/出门\n' >"$tmp/trip.txt"
"$game" --headless --seconds 20 --seed 1 --data-dir "$tmp/base" --script "$tmp/trip.txt" >/dev/null 2>"$tmp/base.err" ||
  fail "base run: $(cat "$tmp/base.err")"
for f in prefs.json SaveFile.json SaveFileAudo.json; do [ -s "$tmp/base/$f" ] || fail "base run wrote no $f"; done

# Runs the game on data directory $2 (case $1) through nightfall, home hits, the trip and the quit,
# with seed $seed (1 unless set). With `limit` set the game may write no byte to any file (ulimit -f
# 0); its output goes through pipes to files written outside the limit. A run is stopped after 120 s
# of wall time (a few seconds are its due), so that one that hangs fails instead of waiting for ever.
play() {
  local cmd=(timeout 120 "$game" --headless --seconds "$secs" --seed "${seed:-1}" --data-dir "$2"
    --script "$tmp/trip.txt" --events)
  if [ -n "${limit:-}" ]; then
    { (ulimit -f 0 && exec "${cmd[@]}") | cat >"$tmp/$1.out"; } 2> >(cat >"$tmp/$1.err")
    echo "${PIPESTATUS[0]}" >"$tmp/$1.rc"
    wait
  else
    "${cmd[@]}" >"$tmp/$1.out" 2>"$tmp/$1.err"
    echo $? >"$tmp/$1.rc"
  fi
}
# The run of case $1 went to its end, said `reason` $2 for each save file it could not write and at
# most once a minute, and left the files of the day-3 save in $3 as they were.
check() {
  [ "$(cat "$tmp/$1.rc")" = 0 ] || fail "$1: status $(cat "$tmp/$1.rc"): $(tail -n5 "$tmp/$1.err")"
  tail -n1 "$tmp/$1.out" | grep -q " quit $" || fail "$1: did not play to the end: $(tail -n3 "$tmp/$1.out")"
  grep -q ' scene Home$' "$tmp/$1.out" || fail "$1: the trip home did not happen"
  grep -q ' battle 开始战斗$' "$tmp/$1.out" || fail "$1: no night battle"
  for f in SaveFile.json SaveFileAudo.json; do
    n=$(grep -c "Cannot write '[^']*$f'.*$2" "$tmp/$1.err")
    [ "$n" -ge 1 ] && [ "$n" -le $((1 + secs / 60)) ] || fail "$1: $n reports for $f: $(head -n8 "$tmp/$1.err")"
  done
  for f in prefs.json SaveFile.json SaveFileAudo.json; do
    cmp -s "$tmp/base/$f" "$3/$f" || fail "$1: $f changed or lost"
  done
}

# Whether this machine lets a private mount namespace mount a memory file system.
if unshare -m sh -c "mkdir -p '$tmp/probe' && mount -t tmpfs -o size=64k tmpfs '$tmp/probe' 2>/dev/null" 2>/dev/null; then
  mounts=1
else
  mounts=0
fi

# Read-only.
if [ $mounts = 1 ]; then
  mkdir -p "$tmp/ro"
  export -f play
  export game secs tmp
  unshare -m bash -c "mount -t tmpfs -o size=1m tmpfs '$tmp/ro' && cp '$tmp'/base/*.json '$tmp/ro/' &&
    mount -o remount,ro '$tmp/ro' && play ro '$tmp/ro' && cp -r '$tmp/ro' '$tmp/ro-after'" ||
    fail "read-only: no mount"
  check ro "Read-only file system" "$tmp/ro-after"
  echo "read-only: ok"
else
  echo "read-only: skipped (no mount namespace here)"
fi

# Full: no room left for a temporary file.
mkdir -p "$tmp/full"
if [ $mounts = 1 ]; then
  unshare -m bash -c "mount -t tmpfs -o size=64k tmpfs '$tmp/full' && cp '$tmp'/base/*.json '$tmp/full/' &&
    { dd if=/dev/zero of='$tmp/full/filler' bs=1k count=100 2>/dev/null; true; } && play full '$tmp/full' &&
    mkdir '$tmp/full-after' && cp '$tmp'/full/*.json '$tmp/full-after/'" || fail "full: no mount"
  check full "No space left on device" "$tmp/full-after"
else
  cp "$tmp"/base/*.json "$tmp/full/"
  limit=1 play full "$tmp/full"
  check full "File too large" "$tmp/full"
fi
[ -z "$(find "$tmp/full" -name '*.tmp')" ] || fail "full: temporary files left"
echo "full: ok"

# A file where the directory should be, itself or on its path: said once, played without saving.
printf 'mine\n' >"$tmp/afile"
for d in "$tmp/afile" "$tmp/afile/data"; do
  play file "$d"
  [ "$(cat "$tmp/file.rc")" = 0 ] || fail "file $d: status $(cat "$tmp/file.rc"): $(cat "$tmp/file.err")"
  tail -n1 "$tmp/file.out" | grep -q " quit $" || fail "file $d: did not play to the end"
  [ "$(grep -c "data directory $d cannot be used" "$tmp/file.err")" = 1 ] || fail "file $d: $(cat "$tmp/file.err")"
  grep -q "Cannot write" "$tmp/file.err" && fail "file $d: saves tried anyway: $(cat "$tmp/file.err")"
  [ "$(cat "$tmp/afile")" = mine ] || fail "the file in the way changed"
done
echo "file in the way: ok"

# Links: a data directory that is a link, and a save file linked elsewhere, are written through.
mkdir -p "$tmp/real" "$tmp/elsewhere"
cp "$tmp"/base/*.json "$tmp/real/"
mv "$tmp/real/SaveFile.json" "$tmp/elsewhere/save.json"
ln -s ../elsewhere/save.json "$tmp/real/SaveFile.json"
ln -s real "$tmp/link"
printf 'not the game'"'"'s\n' >"$tmp/elsewhere/save.json.tmp"  # beside the target: not the game's to remove
play link "$tmp/link"
[ "$(cat "$tmp/link.rc")" = 0 ] || fail "links: status $(cat "$tmp/link.rc"): $(cat "$tmp/link.err")"
grep -q "Cannot write\|unreadable" "$tmp/link.err" && fail "links: $(cat "$tmp/link.err")"
[ -L "$tmp/link" ] && [ -L "$tmp/real/SaveFile.json" ] || fail "a link was replaced"
python3 - "$tmp/elsewhere/save.json" "$tmp/base/SaveFile.json" <<'PY' || fail "links: the linked save"
import json, sys
now, before = (json.load(open(p)) for p in sys.argv[1:])
assert now["SeasonTime_CurrentDay"]["value"] == 3, now
assert now["SeasonTime_DayTimer"] != before["SeasonTime_DayTimer"], "not written through"
assert set(before) <= set(now), set(before) - set(now)
PY
[ "$(cat "$tmp/elsewhere/save.json.tmp")" = "not the game's" ] || fail "links: a file beside the target was removed"
echo "links: ok"

# Planted where earlier versions made their temporary files: a link to a file of mode 0600 outside
# the data directory, and FIFOs. Nothing is written through the link or waits on a FIFO; the save
# files stay regular files; a leftover of the game's own naming is removed at start, nothing else.
mkdir -p "$tmp/planted" "$tmp/outside"
cp "$tmp"/base/*.json "$tmp/planted/"
printf 'mine\n' >"$tmp/outside/victim"
chmod 600 "$tmp/outside/victim"
ln -s "$tmp/outside/victim" "$tmp/planted/SaveFile.json.tmp"
mkfifo "$tmp/planted/prefs.json.tmp" "$tmp/planted/SaveFileAudo.json.tmp"
printf 'cut short' >"$tmp/planted/SaveFileAudo.json.0123456789abcdef.tmp"
play planted "$tmp/planted"
[ "$(cat "$tmp/planted.rc")" = 0 ] || fail "planted: status $(cat "$tmp/planted.rc"): $(tail -n5 "$tmp/planted.err")"
tail -n1 "$tmp/planted.out" | grep -q " quit $" || fail "planted: did not play to the end"
grep -q "Cannot write\|unreadable" "$tmp/planted.err" && fail "planted: $(cat "$tmp/planted.err")"
[ "$(cat "$tmp/outside/victim")" = mine ] && [ "$(stat -c %a "$tmp/outside/victim")" = 600 ] ||
  fail "planted: the file outside was written through the link"
for f in SaveFile.json SaveFileAudo.json prefs.json; do
  [ -f "$tmp/planted/$f" ] && [ ! -L "$tmp/planted/$f" ] || fail "planted: $f is no longer a regular file"
done
[ -L "$tmp/planted/SaveFile.json.tmp" ] && [ -p "$tmp/planted/prefs.json.tmp" ] || fail "planted: a planted file was removed"
[ ! -e "$tmp/planted/SaveFileAudo.json.0123456789abcdef.tmp" ] || fail "planted: the leftover was not removed"
echo "planted temporary files: ok"

# A FIFO as the preferences file: said once, never opened again (not even to force it to disk at the
# pause and the quit), the saves written.
mkdir -p "$tmp/fifo"
mkfifo "$tmp/fifo/prefs.json"
printf '3 pause\n3.5 resume\n' >"$tmp/pause.txt"
timeout 60 "$game" --headless --seconds 10 --seed 1 --data-dir "$tmp/fifo" --script "$tmp/pause.txt" --events \
  >"$tmp/fifo.out" 2>"$tmp/fifo.err" || fail "fifo prefs: status $?: $(tail -n3 "$tmp/fifo.err")"
tail -n1 "$tmp/fifo.out" | grep -q " quit $" || fail "fifo prefs: did not play to the end"
[ "$(grep -c "prefs.json.*a FIFO" "$tmp/fifo.err")" = 1 ] || fail "fifo prefs: $(cat "$tmp/fifo.err")"
[ -p "$tmp/fifo/prefs.json" ] && [ -s "$tmp/fifo/SaveFile.json" ] || fail "fifo prefs: $(ls -l "$tmp/fifo")"
echo "fifo prefs: ok"

# Modes: a save file of mode 0600 stays 0600 through every save; the files the game makes are 0600.
mkdir -p "$tmp/modes"
cp "$tmp/base/SaveFile.json" "$tmp/modes/"
chmod 600 "$tmp/modes/SaveFile.json"
(umask 022 && play modes "$tmp/modes")
[ "$(cat "$tmp/modes.rc")" = 0 ] || fail "modes: status $(cat "$tmp/modes.rc")"
for f in SaveFile.json SaveFileAudo.json prefs.json; do
  [ "$(stat -c %a "$tmp/modes/$f")" = 600 ] || fail "modes: $f is $(stat -c %a "$tmp/modes/$f")"
done
# Under umask 000 too: the data directory and the parents the game makes are the user's alone (so no
# other user can plant a link to one of the player's files there), the files it makes 0600.
(umask 000 && play umask "$tmp/made/by/the/game")
[ "$(cat "$tmp/umask.rc")" = 0 ] || fail "umask 000: status $(cat "$tmp/umask.rc")"
for d in made made/by made/by/the made/by/the/game; do
  [ "$(stat -c %a "$tmp/$d")" = 700 ] || fail "umask 000: $d is $(stat -c %a "$tmp/$d")"
done
for f in SaveFile.json SaveFileAudo.json prefs.json game.lock; do
  [ "$(stat -c %a "$tmp/made/by/the/game/$f")" = 600 ] || fail "umask 000: $f is $(stat -c %a "$tmp/made/by/the/game/$f")"
done
echo "modes: ok"

# A second game process on the data directory: it says so, plays on from the saves as they stand and
# writes nothing. First against a lock the test holds itself, then two games at once.
mkdir -p "$tmp/shared"
cp "$tmp"/base/*.json "$tmp/shared/"
: >"$tmp/shared/game.lock"
flock "$tmp/shared/game.lock" bash -c "$(declare -f play); tmp='$tmp' game='$game' secs=$secs play second '$tmp/shared'"
[ "$(cat "$tmp/second.rc")" = 0 ] || fail "second: status $(cat "$tmp/second.rc"): $(tail -n3 "$tmp/second.err")"
tail -n1 "$tmp/second.out" | grep -q " quit $" || fail "second: did not play to the end"
grep -q ' scene Home$' "$tmp/second.out" || fail "second: the trip home did not happen"
[ "$(grep -c "data directory $tmp/shared is not saved to (another game process holds" "$tmp/second.err")" = 1 ] ||
  fail "second: $(cat "$tmp/second.err")"
grep -q "Cannot write" "$tmp/second.err" && fail "second: saves tried: $(cat "$tmp/second.err")"
for f in prefs.json SaveFile.json SaveFileAudo.json; do
  cmp -s "$tmp/base/$f" "$tmp/shared/$f" || fail "second: $f changed"
done
# Two games, seeds 3 and 4: the second starts once the first has printed its first event (it holds
# the directory by then) and runs while the first waits on its output: the first's script floods it
# with more lines than a pipe holds (a press of no button every frame), so that it stops in its run
# until the test reads on. The second waits its 3 s for the directory, then plays without saving.
flood() { awk -v from="$1" 'BEGIN { for (i = 0; i < 10000; i++) printf "%.2f press 不存在\n", from + i / 100 }'; }
{ cat "$tmp/trip.txt"; flood 12; } >"$tmp/trip-flood.txt"
# Starts game $1 (its seed $2, its data directory $3) playing script $4; it holds $3 once `started`
# has read its first event, and runs on once `finish` has read the rest.
started() {
  rm -f "$tmp/$1.pipe" && mkfifo "$tmp/$1.pipe"
  timeout 300 "$game" --headless --seconds "$secs" --seed "$2" --data-dir "$3" --script "$4" \
    --events >"$tmp/$1.pipe" 2>"$tmp/$1.err" &
  held=$!
  exec 3<"$tmp/$1.pipe"
  read -r line <&3 || fail "$1: printed nothing: $(cat "$tmp/$1.err")"
}
finish() {
  cat <&3 >"$tmp/$1.out"
  exec 3<&-
  wait $held || fail "$1: ended with status $?: $(tail -n3 "$tmp/$1.err")"
  tail -n1 "$tmp/$1.out" | grep -q " quit $" || fail "$1: did not play to the end"
}
started first 3 "$tmp/shared" "$tmp/trip-flood.txt"
seed=4 play other "$tmp/shared"
finish first
[ "$(cat "$tmp/other.rc")" = 0 ] || fail "two games: the second ended with status $(cat "$tmp/other.rc")"
tail -n1 "$tmp/other.out" | grep -q " quit $" || fail "two games: the second did not play to the end"
grep -q "is not saved to" "$tmp/first.err" && fail "two games: the first did not hold the directory"
grep -q "waiting up to 3 s" "$tmp/other.err" &&
  grep -q "is not saved to (another game process holds '[^']*', still after 3 s)" "$tmp/other.err" ||
  fail "two games: $(cat "$tmp/other.err")"
cat "$tmp/first.err" "$tmp/other.err" | grep -q "Cannot write\|unreadable\|No such file" &&
  fail "two games: $(cat "$tmp/first.err" "$tmp/other.err")"
ls "$tmp/shared" | grep -q 'corrupt\|\.tmp$' && fail "two games: $(ls "$tmp/shared")"
python3 - "$tmp/shared" <<'PY' || fail "two games: a file is not whole"
import json, os, sys
for f in ("SaveFile.json", "SaveFileAudo.json", "prefs.json"):
    assert isinstance(json.load(open(os.path.join(sys.argv[1], f))), dict), f
PY
echo "second process: ok"

# The lock file removed while a game plays: a game started after it takes a new lock file and saves
# (here it wins night 1); the first finds its lock gone at its next save, says so once and writes
# nothing more, so that its quit does not save its day 1 over the won night. The first stops long
# before its first save of the day (at nightfall), so the second starts from a fresh day 1.
mkdir -p "$tmp/removed"
flood 0.5 >"$tmp/flood.txt"
started holder 3 "$tmp/removed" "$tmp/flood.txt"
rm "$tmp/removed/game.lock"
"$game" --headless --seed 5 --seconds 80 --script "$root/examples/win-first-night.txt" --data-dir "$tmp/removed" \
  --events >"$tmp/winner.out" 2>"$tmp/winner.err" || fail "lock removed: the second game: $(cat "$tmp/winner.err")"
grep -q ' battle 结束战斗$' "$tmp/winner.out" || fail "lock removed: the second game did not win the night"
grep -q "not saved to" "$tmp/winner.err" && fail "lock removed: the second game did not save: $(cat "$tmp/winner.err")"
finish holder
[ "$(grep -c "is no longer this game's to write: its lock file '$tmp/removed/game.lock' was removed or replaced" \
  "$tmp/holder.err")" = 1 ] || fail "lock removed: the first game: $(cat "$tmp/holder.err")"
grep -q "Cannot write" "$tmp/holder.err" && fail "lock removed: $(cat "$tmp/holder.err")"
python3 - "$tmp/removed" <<'PY' || fail "lock removed: the won night was lost"
import json, os, sys
save = json.load(open(os.path.join(sys.argv[1], "SaveFile.json")))
assert save["SeasonTime_CurrentDay"]["value"] == 2, save["SeasonTime_CurrentDay"]
PY
echo "lock file removed: ok"

# A game started while another quits: it waits for the lock (here held by the test until the game
# says it waits), takes it when it is let go, says so and saves.
mkdir -p "$tmp/quitting"
cp "$tmp"/base/*.json "$tmp/quitting/"
mkfifo "$tmp/hold"
flock "$tmp/quitting/game.lock" cat "$tmp/hold" &
holder=$!
for _ in $(seq 100); do flock -n "$tmp/quitting/game.lock" true || break; sleep 0.05; done
play waiter "$tmp/quitting" &
waiter=$!
for _ in $(seq 100); do grep -q "waiting up to 3 s" "$tmp/waiter.err" 2>/dev/null && break; sleep 0.02; done
: >"$tmp/hold"
wait $holder
wait $waiter
[ "$(cat "$tmp/waiter.rc")" = 0 ] || fail "quitting: status $(cat "$tmp/waiter.rc"): $(tail -n3 "$tmp/waiter.err")"
grep -q "data directory $tmp/quitting was let go after [0-9.]* s; saving there" "$tmp/waiter.err" ||
  fail "quitting: $(cat "$tmp/waiter.err")"
grep -q "not saved to\|Cannot write" "$tmp/waiter.err" && fail "quitting: $(cat "$tmp/waiter.err")"
cmp -s "$tmp/base/SaveFile.json" "$tmp/quitting/SaveFile.json" && fail "quitting: nothing was saved"
echo "lock let go at start: ok"
echo ok
