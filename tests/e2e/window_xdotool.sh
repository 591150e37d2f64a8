#!/usr/bin/env bash
# Real X input, as a person gives it: after the READY line, a mouse click on the start-battle
# button brings the night's banner, Esc opens the settings panel and a click on its quit button
# quits the game; the display going away under it saves too.
set -u
game=$1
# Its own virtual display: pointer and keys go to whatever window is on top, so no other test's
# window may share the screen.
if [ -z "${WINDOW_TEST_OWN_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "SKIP: no xvfb-run"; exit 77; }
  exec env WINDOW_TEST_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
command -v xdotool >/dev/null || { echo "SKIP: no xdotool"; exit 77; }
. "$(dirname "$0")/lib/common.sh"
pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$tmp"' EXIT
waitfor() {  # pattern, file, tenths of a second
  for _ in $(seq "$3"); do grep -q "$1" "$2" && return 0; sleep 0.1; done
  return 1
}

"$game" --seed 2 --data-dir "$tmp/d" --events >"$tmp/out" 2>"$tmp/err" &
pid=$!
waitfor '^READY$' "$tmp/out" 300 || fail "no READY: $(cat "$tmp/err")"
wid=$(xdotool search --sync --pid "$pid" | head -n1)
[ -n "$wid" ] || fail "no window of the game"
# The start-battle button sits 16 units in from the top-right corner of a 1280x720 window.
xdotool mousemove --window "$wid" 1169 46 click 1
waitfor ' banner 夜晚马上降临，战斗准备开始！$' "$tmp/out" 200 || fail "no banner after the click: $(cat "$tmp/out")"
# Esc opens the settings panel; its quit button (the left one of the bottom row of the window in the
# middle of the screen) saves and quits.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" Escape
sleep 0.5
xdotool mousemove --window "$wid" 515 512 click 1
for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the settings panel's quit button did not quit"
wait $pid; rc=$?
pid=
[ $rc -eq 0 ] || fail "status $rc: $(cat "$tmp/err")"
grep -q ' quit' "$tmp/out" || fail "no quit event"

# The display going away under the game (its X connection closed by the server, its window destroyed
# by another client): the run quits through its saves and writes its dump, without the screenshot
# that needs the display, and ends with status 1.
for how in windowkill windowclose; do
  "$game" --seed 2 --data-dir "$tmp/$how" --events --dump "$tmp/$how.json" --screenshot "$tmp/$how.png" \
    >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  waitfor '^READY$' "$tmp/out" 300 || fail "$how: no READY: $(cat "$tmp/err")"
  xdotool "$how" "$(xdotool search --sync --pid "$pid" | head -n1)"
  wait $pid; rc=$?
  pid=
  [ $rc -eq 1 ] || fail "$how: status $rc: $(cat "$tmp/err")"
  grep -q "the display is gone" "$tmp/err" || fail "$how: $(cat "$tmp/err")"
  tail -n1 "$tmp/out" | grep -q ' quit' || fail "$how: no quit event"
  jq -e '.time > 0' "$tmp/$how.json" >/dev/null || fail "$how: no dump"
  grep -q playerData "$tmp/$how/SaveFile.json" 2>/dev/null || fail "$how: not saved: $(ls "$tmp/$how")"
done
echo "1 passed, 0 failed"
