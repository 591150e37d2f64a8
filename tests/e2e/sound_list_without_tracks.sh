#!/usr/bin/env bash
# A sound list without music tracks: the game plays on in silence and says once for each track
# name it looks for that it is not there, however often the day playlist asks again.
. "$(dirname "$0")/lib/common.sh"

cp -r "$root/game/Assets" "$tmp/assets"
python3 - "$tmp/assets/MusicAndSoundEffects.json" <<'PY'
import json, sys
path = sys.argv[1]
sounds = json.load(open(path, encoding="utf-8"))
sounds["musicTracks"] = []
json.dump(sounds, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
"$game" --headless --seed 5 --seconds 6 --assets "$tmp/assets" --data-dir "$tmp/d" --events \
  >"$tmp/out" 2>"$tmp/err" || fail "status $?: $(tail -5 "$tmp/err")"
missing=$(grep -o '未找到音乐: .*' "$tmp/err" | cut -d' ' -f2 | tr '\n' ' ')
[ "$missing" = "第一首 第二首 第三首 第四首 " ] || fail "warnings: $(grep -c 未找到音乐 "$tmp/err"), $(echo "$missing" | cut -c1-80)"
! grep -q ' music ' "$tmp/out" || fail "music played: $(grep ' music ' "$tmp/out")"
echo ok
