#!/usr/bin/env bash
# The data directory in bad surroundings: read-only, full, a file where the directory should be, and
# links. Each time the game says so clearly (the first failure of each file names it and the reason,
# then at most once a minute), plays on to the end of its run, and leaves the files already there as
# they were. Read-only and full are small memory file systems in a private mount namespace (unshare);
# where mounting is not allowed, the full disk is a file-size limit and read-only is skipped.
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

# Runs the game on data directory $2 (case $1) through nightfall, home hits, the trip and the quit.
# With `limit` set the game may write no byte to any file (ulimit -f 0, the signal ignored so that a
# write fails instead); its output goes through pipes to files written outside the limit.
play() {
  local cmd=("$game" --headless --seconds "$secs" --seed 1 --data-dir "$2" --script "$tmp/trip.txt" --events)
  if [ -n "${limit:-}" ]; then
    { (trap '' XFSZ && ulimit -f 0 && exec "${cmd[@]}") | cat >"$tmp/$1.out"; } 2> >(cat >"$tmp/$1.err")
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
echo "links: ok"
echo ok
