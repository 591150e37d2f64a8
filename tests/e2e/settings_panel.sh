#!/usr/bin/env bash
# The settings panel through the program: a click on the music slider sets its volume, 30 frames a
# second and the low graphics level are stored, the quit button saves and ends the run, and the home
# interior applies the frame rate when it starts.
. "$(dirname "$0")/lib/common.sh"

cat >"$tmp/s.txt" <<'S'
6 tap 设置/设置按钮
6.1 click 560 180
6.2 tap 设置面板/30帧
6.4 tap 设置面板/低画质
7 tap 设置面板/退出游戏
S
"$game" --headless --scene Home --seed 4 --data-dir "$tmp/d" --script "$tmp/s.txt" --events --seconds 30 \
  --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a tap missed: $(cat "$tmp/out")"
quit=$(grep -m1 ' quit' "$tmp/out" | cut -d' ' -f1)
[ -n "$quit" ] || fail "the quit button did not end the run: $(cat "$tmp/out")"
awk -v q="$quit" 'BEGIN { exit !(q > 8.0 && q < 8.3) }' || fail "quit at $quit, not a little over 1 s after the press"
jq -e '.frameRate == 30' "$tmp/d/prefs.json" >/dev/null || fail "prefs: $(cat "$tmp/d/prefs.json")"
jq -e '.gameSettingshow == 2' "$tmp/d/prefs.json" >/dev/null || fail "prefs: $(cat "$tmp/d/prefs.json")"
jq -e '.playerData' "$tmp/d/SaveFile.json" >/dev/null || fail "the player data was not saved: $(cat "$tmp/d/SaveFile.json")"
jq -e '.settings.frameRate == 30 and .settings.graphics == 2 and .settings.musicVolume > 0.1 and
  .settings.musicVolume < 0.2' "$tmp/dump.json" >/dev/null || fail "dump: $(cat "$tmp/dump.json")"

"$game" --headless --scene Home --seed 4 --data-dir "$tmp/d" --seconds 1 --dump "$tmp/again.json" >/dev/null 2>"$tmp/err" ||
  fail "second run failed: $(cat "$tmp/err")"
jq -e '.settings.frameRate == 30' "$tmp/again.json" >/dev/null || fail "frame rate not applied at start: $(cat "$tmp/again.json")"
echo ok
