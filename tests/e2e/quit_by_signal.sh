#!/usr/bin/env bash
# A quit asked from outside: SIGTERM, SIGINT and SIGHUP end a headless game as any quit does: the
# saves made at the moment the signal came (the saved hunger and day timer are the dump's), the dump written,
# the quit event last, status 0, no temporary file left. Signals sent in a burst quit once, and a
# signal ignored when the game starts stays ignored (nohup).
. "$(dirname "$0")/lib/common.sh"
set -m  # each run a job of its own, SIGINT not ignored as it is for background commands

printf '0.5 stick 0 1\n' >"$tmp/walk.txt"
# A run on data directory $tmp/$1 that plays until it is stopped, once it is under way (its events
# past 30 game seconds); `$2` is run first (a trap).
start() {
  (eval "${2:-}" && exec "$game" --headless --seed 5 --data-dir "$tmp/$1" --script "$tmp/walk.txt" --events \
    --log info --dump "$tmp/$1.json" >"$tmp/$1.out" 2>"$tmp/$1.err") &
  pid=$!
  for _ in $(seq 300); do
    awk '$1 >= 30 { f = 1 } END { exit !f }' "$tmp/$1.out" && return 0
    sleep 0.1
  done
  kill -9 $pid
  fail "$1: not under way: $(tail -n3 "$tmp/$1.err")"
}
# Run $1 quit on signal $2 (its number, a pattern), with the saves and the dump of one moment.
check() {
  wait $pid; rc=$?
  [ $rc = 0 ] || fail "$1: status $rc: $(tail -n3 "$tmp/$1.err")"
  [ "$(grep -c ' quit $' "$tmp/$1.out")" = 1 ] && tail -n1 "$tmp/$1.out" | grep -q ' quit $' ||
    fail "$1: the quit event: $(tail -n2 "$tmp/$1.out")"
  grep -q "quitting on signal $2 " "$tmp/$1.err" || fail "$1: $(grep quitting "$tmp/$1.err")"
  [ -z "$(find "$tmp/$1" -name '*.tmp')" ] || fail "$1: temporary files left: $(ls "$tmp/$1")"
  python3 - "$tmp/$1" "$tmp/$1.json" <<'PY' || fail "$1: the saves and the dump"
import json, os, sys
d, dump = sys.argv[1], json.load(open(sys.argv[2]))
for f in ("SaveFile.json", "SaveFileAudo.json", "prefs.json"):
    assert isinstance(json.load(open(os.path.join(d, f))), dict), f
save = {k: v["value"] for k, v in json.load(open(os.path.join(d, "SaveFile.json"))).items()}
assert dump["time"] >= 30, dump["time"]
# The quit's own saves, of the moment the dump shows: the player data, and by day the calendar.
assert save["playerData"]["currentHunger"] == dump["hunger"], (save["playerData"], dump["hunger"])
if dump["isDay"]:
    assert save["SeasonTime_CurrentDay"] == dump["day"], (save, dump["day"])
    assert abs(save["SeasonTime_DayTimer"] - dump["dayTimer"]) < 1e-3, (save, dump["dayTimer"])
PY
}

for sig in TERM INT HUP; do
  start "$sig"
  kill -s "$sig" $pid
  check "$sig" "$(kill -l "$sig")"
done
start burst
kill -TERM $pid
kill -INT $pid
kill -HUP $pid
check burst '\(1\|2\|15\)'  # pending together, they may come in any order
start nohup "trap '' HUP"
kill -HUP $pid
kill -TERM $pid
check nohup 15
echo ok
