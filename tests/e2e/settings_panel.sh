#!/usr/bin/env bash
# The settings panel through the program: a click on the music slider sets its volume, 30 frames a
# second and the low graphics level are stored, the quit button saves and ends the run, and the home
# interior applies the frame rate when it starts. In the world: the open panel takes every click on
# it and around it, its quit works under an open tip, and the next start plays at the frame rate and
# the music volume the panel left.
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

# Scene "Main", the first tip (2.02 s) left open under the panel.
cat >"$tmp/w.txt" <<'S'
3    keydown Escape
3.1  keyup Escape
3.5  click 560 200
4.0  click 800 260
4.5  click 770 360
5.0  click 500 410
5.3  click 1170 50
5.6  click 1150 580
5.9  click 200 560
6.2  click 500 510
S
"$game" --headless --seed 1 --seconds 20 --data-dir "$tmp/w" --script "$tmp/w.txt" --events \
  --dump "$tmp/w1.json" >"$tmp/out" 2>"$tmp/err" || fail "world run failed: $(cat "$tmp/err")"
# Behind the panel: the start-battle button (1170, 50), the attack button (1150, 580), the stick.
for behind in 'banner 夜晚马上降临' 'battle ' 'sound 普通攻击' 'input-missed'; do
  grep -q "$behind" "$tmp/out" && fail "a click reached behind the panel ($behind): $(cat "$tmp/out")"
done
jq -e '.dialog.open' "$tmp/w1.json" >/dev/null || fail "no tip open at the quit: $(jq .dialog "$tmp/w1.json")"
quit=$(grep -m1 ' quit' "$tmp/out" | cut -d' ' -f1)
awk -v q="${quit:-0}" 'BEGIN { exit !(q > 7.2 && q < 7.4) }' || fail "the quit under the tip: $(cat "$tmp/out")"
jq -e '.player.moving == false and .settings.frameRate == 30' "$tmp/w1.json" >/dev/null ||
  fail "dump: $(jq -c '.player, .settings' "$tmp/w1.json")"
"$game" --headless --seed 1 --seconds 3 --data-dir "$tmp/w" --dump "$tmp/w2.json" >/dev/null 2>"$tmp/err" ||
  fail "second world run failed: $(cat "$tmp/err")"
for field in .settings .audio.volume; do
  [ "$(jq -c "$field" "$tmp/w1.json")" = "$(jq -c "$field" "$tmp/w2.json")" ] ||
    fail "$field after the quit $(jq -c "$field" "$tmp/w1.json"), at the next start $(jq -c "$field" "$tmp/w2.json")"
done
echo ok
