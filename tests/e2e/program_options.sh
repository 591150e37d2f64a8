#!/usr/bin/env bash
# The program's options, script checking and dump, run as a player's tester would run it.
. "$(dirname "$0")/lib/common.sh"

# Asked for: the usage (with the scenes) or the version on stdout, status 0, nothing else done.
for args in --help -h "--headless --help --bogus" --version; do
  # shellcheck disable=SC2086
  "$game" $args --data-dir "$tmp/asked" >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 0 ] || fail "'$args' gave status $rc"
  [ ! -s "$tmp/err" ] && [ ! -e "$tmp/asked" ] || fail "'$args' did more: $(cat "$tmp/err")"
  case $args in
    --version) grep -Eqx 'stump-home [0-9]+\.[0-9]+\.[0-9]+' "$tmp/out" || fail "--version: $(cat "$tmp/out")" ;;
    *) grep -q '^usage: game ' "$tmp/out" && grep -q '^scenes: Arm, Bird, Bottle, Home, Main, UFO' "$tmp/out" ||
      fail "'$args': $(cat "$tmp/out")" ;;
  esac
done

# Bad options: usage on stderr, status 2, before the data directory is made or locked.
for args in "--bogus" "--headless --fps 0" "--headless --seconds -1" "--headless --log loud" "--headless --seed x" \
            "--headless --seconds inf" "--headless --seconds nan" "--headless --seconds -inf" "--headless --seconds 0" \
            "--headless --size 10x10" "--headless --fps 1" "--headless --fps 9" "--headless --scene Nowhere"; do
  # shellcheck disable=SC2086
  "$game" $args --data-dir "$tmp/refused" >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 2 ] || fail "'$args' gave status $rc"
  grep -q usage "$tmp/err" || fail "'$args' printed no usage"
  [ ! -e "$tmp/refused" ] || fail "'$args' made the data directory"
done
grep -q "unknown scene 'Nowhere'; the scenes are Arm, Bird, Bottle, Home, Main, UFO" "$tmp/err" ||
  fail "unknown scene: $(cat "$tmp/err")"

# At the lowest frame rate taken the flight home still lands her on the ground before the stump.
"$game" --headless --seed 5 --seconds 30 --fps 10 --script "$root/examples/dig-and-fly-home.txt" --data-dir "$tmp/fps" \
  --events --dump "$tmp/fps.json" >"$tmp/out" 2>"$tmp/err" || fail "--fps 10: $(cat "$tmp/err")"
grep -q 'message 我进入了 家里区域$' "$tmp/out" || fail "--fps 10: she did not fly home"
grep -q WorldFloor "$tmp/err" && fail "--fps 10: $(cat "$tmp/err")"
python3 - "$tmp/fps.json" <<'PY' || fail "--fps 10: not on the ground at home"
import json, sys
p = json.load(open(sys.argv[1]))["player"]
assert p["grounded"] and abs(p["position"][1] - 1) < 0.1 and abs(p["position"][2] + 5.8) < 1, p
PY

# Malformed scripts stop before the first frame with script:<line>: <reason>.
while IFS='|' read -r content line; do
  printf '%b' "$content" >"$tmp/s.txt"
  "$game" --headless --seconds 1 --data-dir "$tmp/d" --script "$tmp/s.txt" --events >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 2 ] || fail "script '$content' gave status $rc"
  grep -q "^script:$line: " "$tmp/err" || fail "script '$content': $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "script '$content' ran frames: $(cat "$tmp/out")"
done <<'CASES'
1 fly|1
# fine\n1 press|2
x press 攻击1|1
2 release\n1 release|2
1 stick 2 0|1
1 answer maybe|1
1 release extra|1
1 click 10|1
1 click -5 3|1
1 keydown|1
nan quit|1
inf quit|1
1 press x\nnan press y\n0.5 release|2
1 stick nan 0|1
1 stick 0 inf|1
1 stick -inf 0|1
1e400 quit|1
1 stick 1e400 0|1
CASES

# A script must be a regular file of at most 16 MiB (links followed): anything else is refused before
# the first frame with script: <reason> and status 2, never read without end or waited on.
mkdir -p "$tmp/dir"
mkfifo "$tmp/fifo"
ln -s /dev/zero "$tmp/zero"
truncate -s $((16 * 1024 * 1024 + 1)) "$tmp/big"
for script in "$tmp/dir" "$tmp/fifo" "$tmp/zero" /dev/zero "$tmp/big" "$tmp/missing" ""; do
  timeout 20 "$game" --headless --seconds 1 --data-dir "$tmp/d" --script "$script" --events >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 2 ] || fail "script '$script' gave status $rc"
  grep -q '^script: ' "$tmp/err" || fail "script '$script': $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "script '$script' ran frames"
done

# Scripts that parse run to their quit: numbers are read once, as what they are used as.
while IFS='|' read -r content; do
  printf '%b' "$content" >"$tmp/s.txt"
  "$game" --headless --data-dir "$tmp/d" --script "$tmp/s.txt" --events >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 0 ] || fail "script '$content' gave status $rc: $(cat "$tmp/err")"
  grep -q '^2.00 quit' "$tmp/out" || fail "script '$content' did not quit at 2 s: $(tail -n2 "$tmp/out")"
done <<'CASES'
1 stick 1e-50 0\n2 quit
1 stick -1e-300 1e-45\n1.5 release\n2 quit
1 stick 1 -1\n2 quit
1e-400 stick 1e-400 -1e-400\n1 click 1e-400 0\n2 quit
CASES

# A good run: the scene event, a seed line without --seed, input-missed for absent targets (a key no
# keyboard has, as in the window; a path with control bytes, printed escaped), quit, the dump.
printf '0.5 press 不存在 # no such button\n0.5 tap 不存在/按钮\n0.7 tap \033]0;x\007/\001y\n1 key space\n1 keydown NoSuchKey\n1.5 pause\n1.5 resume\n2 quit\n' >"$tmp/s.txt"
"$game" --headless --data-dir "$tmp/d" --script "$tmp/s.txt" --events --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err"; rc=$?
[ $rc -eq 0 ] || fail "good run gave status $rc: $(cat "$tmp/err")"
head -n1 "$tmp/out" | grep -Eq '^seed [0-9]+$' || fail "no seed line: $(head -n1 "$tmp/out")"
grep -q '^0.00 scene Main$' "$tmp/out" || fail "no scene event"
grep -q 'input-missed press 不存在$' "$tmp/out" || fail "no input-missed for press"
grep -q 'input-missed tap 不存在/按钮$' "$tmp/out" || fail "no input-missed for tap"
grep -q 'input-missed keydown NoSuchKey$' "$tmp/out" || fail "no input-missed for an unknown key"
grep -qF 'input-missed tap \x1b]0;x\x07/\x01y' "$tmp/out" || fail "control bytes not escaped: $(grep -a tap "$tmp/out")"
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$tmp/out" "$tmp/err" && fail "control bytes printed raw"
grep -q '^2.00 quit' "$tmp/out" || fail "no quit event at 2 s: $(tail -n2 "$tmp/out")"
grep -q '"scene": "Main"' "$tmp/dump.json" || fail "dump lacks the scene"
grep -q '"frame": 120' "$tmp/dump.json" || fail "dump frame: $(cat "$tmp/dump.json")"
[ -d "$tmp/d" ] || fail "data directory not created"

# The window's input actions work headless too, laid out for a 1280x720 screen: a click on the
# start-battle button brings the night; held keys are taken.
printf '1 click 1169 46\n1.5 keydown D\n1.6 keyup D\n' >"$tmp/s.txt"
"$game" --headless --seed 3 --seconds 2 --data-dir "$tmp/d3" --script "$tmp/s.txt" --events >"$tmp/out" 2>"$tmp/err" ||
  fail "headless input run failed: $(cat "$tmp/err")"
grep -q '^1.00 banner 夜晚马上降临，战斗准备开始！$' "$tmp/out" || fail "no banner after the click: $(cat "$tmp/out")"
grep -q 'input-missed' "$tmp/out" && fail "input missed: $(cat "$tmp/out")"

# A dump that cannot be written whole is an error (status 1), not an empty file and success.
"$game" --headless --seconds 1 --data-dir "$tmp/d" --dump /dev/full >"$tmp/out" 2>"$tmp/err"; rc=$?
[ $rc -eq 1 ] || fail "dump onto a full device gave status $rc"
grep -q 'cannot write the dump to /dev/full' "$tmp/err" || fail "dump onto a full device: $(cat "$tmp/err")"

# A seeded run prints no seed line and stops after its seconds.
"$game" --headless --seed 7 --seconds 1 --events --data-dir "$tmp/d" --dump "$tmp/d2.json" >"$tmp/out" 2>&1 || fail "seeded run failed"
grep -q '^seed' "$tmp/out" && fail "seed printed although given"
grep -q '"frame": 60' "$tmp/d2.json" || fail "one second at 60 fps is not 60 frames"
echo "1 passed, 0 failed"
