#!/usr/bin/env bash
# A home lost around nightfall replays the day's morning once, as any lost day does: whether it falls
# just before nightfall or during the 2-s light change after it, no battle starts, no enemy comes,
# the timing bar is off, and the start-battle button is usable on the replayed morning (a tap on it
# brings the night). Each save: day 2, the home nearly gone and the girl starving.
. "$(dirname "$0")/lib/common.sh"

# name, seconds into day 2, home health
cases=(
  "before-nightfall 55 4"
  "light-change 58 3"
)
echo '9 tap 玩家状态/bg/战斗开始' >"$tmp/tap.txt"
for c in "${cases[@]}"; do
  read -r name at home <<<"$c"
  mkdir -p "$tmp/$name"
  cat >"$tmp/$name/SaveFile.json" <<JSON
{"SeasonTime_CurrentDay":{"type":"int","value":2},"SeasonTime_DayInSeason":{"type":"int","value":2},
 "SeasonTime_CurrentSeason":{"type":"int","value":0},
 "SeasonTime_CurrentDayProgress":{"type":"float","value":$(python3 -c "print($at / 120)")},
 "SeasonTime_IsDay":{"type":"bool","value":true},"SeasonTime_DayTimer":{"type":"float","value":$at},
 "SeasonTime_SeasonTimer":{"type":"float","value":300.0},"HomeHealth":{"type":"int","value":$home},
 "playerData":{"type":"object","value":{"currentAttack":1,"currentCoin":0,"currentHunger":0,
  "playerMaxHunger":100,"playerSpeed":10.0}}}
JSON
  # Stopped before the night the tap brings reaches its battle.
  "$game" --headless --seed 5 --seconds 10.5 --data-dir "$tmp/$name" --script "$tmp/tap.txt" --events \
    --dump "$tmp/$name.json" >"$tmp/$name.out" 2>"$tmp/$name.err" || fail "$name: status $?: $(cat "$tmp/$name.err")"
  python3 - "$tmp/$name.out" "$tmp/$name.json" <<'PY' || fail "$name: see above"
import json, sys
from events import read
events = read(sys.argv[1])
def times(kind, payload=None):
    return [t for t, k, p in events if k == kind and (payload is None or p == payload)]
lost, mornings = times("banner", "守护失败！"), times("day", "2 春天")
assert len(lost) == 1 and len(mornings) == 1 and lost[0] < mornings[0] < 9, (lost, mornings)
assert not times("battle"), times("battle")
assert not [t for t, k, p in events if k == "sound" and p.startswith("敌人攻击")], "an enemy struck"
assert not times("input-missed"), "the start-battle button was greyed on the replayed morning"
assert [t for t in times("banner", "夜晚马上降临，战斗准备开始！") if t >= 9] == [9.0], events
d = json.load(open(sys.argv[2]))
assert d["enemies"] == 0 and d["timingBar"]["enabled"] is False, d
PY
done
echo ok
