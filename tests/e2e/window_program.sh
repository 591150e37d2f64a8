#!/usr/bin/env bash
# The program in its window: READY after the first picture, a screenshot of the given size at a
# scripted quit, the dump's view, one log line and no failure without a sound device, the screenshot
# showing the world as the run left it, a click on a 3D object, termination and hang-up signals taken
# as a quit, with the saves written, and outputs that fail said in the status.
. "$(dirname "$0")/lib/common.sh"

printf '1 quit\n' >"$tmp/s.txt"
SDL_AUDIODRIVER=no-such-driver "$game" --seed 1 --data-dir "$tmp/d" --size 800x450 --script "$tmp/s.txt" \
  --screenshot "$tmp/shot.png" --dump "$tmp/dump.json" --events >"$tmp/out" 2>"$tmp/err" ||
  fail "window run failed: $(cat "$tmp/err")"
grep -qx READY "$tmp/out" || fail "no READY line: $(cat "$tmp/out")"
grep -q '^1.00 quit' "$tmp/out" || fail "no quit event: $(cat "$tmp/out")"
[ "$(grep -c 'no sound device' "$tmp/err")" -eq 1 ] || fail "sound device lines: $(cat "$tmp/err")"
# The PNG's header holds its width and height as big-endian numbers at bytes 16 to 23.
read -r -a dims <<<"$(od -An -tu1 -j16 -N8 "$tmp/shot.png")"
width=$(((dims[0] << 24) | (dims[1] << 16) | (dims[2] << 8) | dims[3]))
height=$(((dims[4] << 24) | (dims[5] << 16) | (dims[6] << 8) | dims[7]))
[ "$width" -eq 800 ] && [ "$height" -eq 450 ] || fail "screenshot is ${width}x${height}"
jq -e '.view.source == "Home" or .view.source == "Player" or .view.source == "MainCamera"' "$tmp/dump.json" \
  >/dev/null || fail "dump view: $(cat "$tmp/dump.json")"

# The screenshot is taken before the quit puts down what she carries: the toy bear she has taken is
# on her stack above her head, not left at her feet.
printf '0.3 stick 0.54 0.84\n1.1 release\n1.6 press 观察\n1.8 tap 拿走\n2.5 quit\n' >"$tmp/bear.txt"
"$game" --seed 1 --data-dir "$tmp/bear" --size 800x450 --script "$tmp/bear.txt" --screenshot "$tmp/bear.png" \
  --dump "$tmp/bear.json" >/dev/null 2>"$tmp/err" || fail "bear run failed: $(cat "$tmp/err")"
[ "$(jq -c .carried "$tmp/bear.json")" = '["玩具熊"]' ] || fail "not carrying the bear: $(cat "$tmp/bear.json")"
python3 - "$tmp/bear.png" <<'EOF' || fail "the screenshot does not show the bear on her stack"
import sys
from png import read

width, height, pixel = read(sys.argv[1])
# Her dress's pink: redder than it is blue, and bluer than it is green (no purple flower).
dress = [(y, x) for y in range(height) for x in range(width)
         for r, g, b in [pixel(x, y)] if r > 0.75 and r > b + 0.1 and b > g + 0.08]
if len(dress) < 100:
    sys.exit(f"the girl is not on the picture ({len(dress)} pixels of her dress)")
ys, xs = sorted(y for y, _ in dress), sorted(x for _, x in dress)
top, bottom, middle = ys[len(ys) // 20], ys[-len(ys) // 20], xs[len(xs) // 2]
size = bottom - top
# The bear's brown fur above her head, clear of her hair, within two dress heights to either side.
fur = sum(r > 0.35 and r > g + 0.1 and g > b + 0.08
          for y in range(max(top - 3 * size, 0), top - size * 2 // 3)
          for x in range(max(middle - 2 * size, 0), min(middle + 2 * size, width))
          for r, g, b in [pixel(x, y)])
if fur < 100:
    sys.exit(f"{fur} pixels of the bear above her head")
EOF

# A click on the world goes through the camera's ray: on the bird in scene "Bird" it is a tap.
printf '0.5 click 640 330\n1 quit\n' >"$tmp/bird.txt"
"$game" --seed 1 --scene Bird --data-dir "$tmp/bird" --script "$tmp/bird.txt" --events >"$tmp/out" 2>"$tmp/err" ||
  fail "bird run failed: $(cat "$tmp/err")"
grep -q ' sound 敲鸟$' "$tmp/out" || fail "the click missed the bird: $(cat "$tmp/out")"

# --screenshot needs the window; a bad size is refused.
for args in "--headless --screenshot x.png" "--size 10x10" "--size 800"; do
  # shellcheck disable=SC2086
  "$game" $args >/dev/null 2>"$tmp/err"; rc=$?
  [ $rc -eq 2 ] || fail "'$args' gave status $rc"
done

# Closing as the system asks it (a termination signal, the terminal hanging up): a quit, with the
# day's clock saved.
for sig in TERM HUP; do
  "$game" --seed 1 --data-dir "$tmp/$sig" --events >"$tmp/out2" 2>"$tmp/err2" &
  pid=$!
  for _ in $(seq 300); do grep -qx READY "$tmp/out2" && break; sleep 0.1; done
  grep -qx READY "$tmp/out2" || { kill -9 $pid; fail "no READY: $(cat "$tmp/err2")"; }
  kill -s $sig $pid
  wait $pid; rc=$?
  [ $rc -eq 0 ] || fail "SIG$sig: status $rc: $(cat "$tmp/err2")"
  tail -n1 "$tmp/out2" | grep -q ' quit' || fail "SIG$sig: no quit event: $(cat "$tmp/out2")"
  grep -q SeasonTime_CurrentDay "$tmp/$sig/SaveFile.json" 2>/dev/null || fail "SIG$sig: no clock save: $(ls "$tmp/$sig")"
done

# Outputs that fail: a screenshot onto a file that takes no writes, and the events into a pipe whose
# reader has gone. Each is said, the status is 1, and the run quits through its saves.
printf '1 quit\n' >"$tmp/s.txt"
# The run of case $1 (further arguments after it, stdout on descriptor 5) said $2 and saved.
failed() {
  local case=$1 said=$2
  shift 2
  "$game" --seed 1 --data-dir "$tmp/$case" --script "$tmp/s.txt" "$@" >&5 2>"$tmp/err"; rc=$?
  [ $rc -eq 1 ] || fail "$case: status $rc: $(cat "$tmp/err")"
  grep -q "$said" "$tmp/err" || fail "$case: $(cat "$tmp/err")"
  grep -q playerData "$tmp/$case/SaveFile.json" 2>/dev/null || fail "$case: not saved: $(ls "$tmp/$case")"
}
exec 5>/dev/null
failed shot "cannot write the screenshot to /proc/version: " --screenshot /proc/version
mkfifo "$tmp/fifo"
exec 3<>"$tmp/fifo" 5>"$tmp/fifo" 3<&-  # a pipe whose reader has gone
failed pipe "standard output cannot be written (Broken pipe)" --events
exec 5>&-
echo "1 passed, 0 failed"
