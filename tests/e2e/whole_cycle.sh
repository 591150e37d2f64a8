#!/usr/bin/env bash
# The whole cycle: from the prepared save the script plays day 1 to the day-12 ending. Every act of
# the days happens (digging, walls, the egg carried, planted and hatched, the dragon fed, apples
# eaten, a sleep at home each morning), every night is won in order, the ending plays, the calendar
# starts again at day 1 with its music, and the saved files say so.
. "$(dirname "$0")/lib/common.sh"

bash "$root/examples/whole_cycle/run.sh" "$game" "$tmp/d" >"$tmp/out" 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"

python3 - "$tmp/out" "$tmp/d" <<'PY' || fail "see above; events in $(tail -5 "$tmp/out")"
import json, os, sys
from events import read
events = read(sys.argv[1])
def times(kind, payload=None):
    return [t for t, k, p in events if k == kind and (payload is None or p == payload)]
def first(kind, payload):
    found = times(kind, payload)
    assert found, f"no {kind} {payload}"
    return found[0]

missed = [(t, p) for t, k, p in events if k == "input-missed"]
assert not missed, missed
assert not times("banner", "守护失败！"), "a night was lost"

# The days in order: day 2 to 12 each after its own night, then the ending and day 1 again.
days = [(t, p) for t, k, p in events if k == "day"]
assert [p.split()[0] for _, p in days] == [str(n) for n in range(2, 13)] + ["1"], days
starts, ends = times("battle", "开始战斗"), times("battle", "结束战斗")
assert len(starts) == len(ends) == 12, (starts, ends)
for n in range(12):
    assert starts[n] < ends[n], n
    if n < 11:  # the morning after each night but the last
        assert ends[n] <= days[n][0] < ends[n] + 1, (n, ends[n], days[n])
    # The girl's presses stopped the bar in its band: each night's streak reached far.
    combos = [int(p) for t, k, p in events if k == "combo" and starts[n] < t <= ends[n]]
    assert combos and max(combos) >= 3, (n, combos)
ending = first("banner", "有事发生？？？")
assert ends[11] <= ending < ends[11] + 1, ending
assert ending < first("sound", "铲车") < days[-1][0], "bulldozer"
assert days[-1][1] == "1 春天" and abs(days[-1][0] - ending - 5) < 0.1, days[-1]
# The ending silences the music; the new cycle's first day has its day music again.
assert [t for t, k, p in events if k == "music" and p == "第一首" and t >= days[-1][0]], "no music on day 1"

# The day's acts.
assert len(times("sound", "砸开")) >= 3, "cells broken"
assert len(times("sound", "拿")) >= 4, "blocks and the egg taken"
assert len(times("message", "我丢掉了一个 龙蛋")) == 1
planted = first("message", "开始孵化我的龙蛋了！")
assert planted < first("sound", "龙出生") < starts[0], "egg hatched by day 1"
assert len([p for t, k, p in events if k == "message" and p.startswith("我丢掉了一个 ") and "土块" in p]) == 3
assert len(times("message", "成功把金币送给了我的龙！")) == 2 and times("sound", "龙升级"), "dragon fed"
assert len(times("sound", "吃苹果")) >= 12, "apples eaten"
scenes = [p for t, k, p in events if k == "scene"]
assert scenes == ["Main"] + ["Home", "Main"] * 11, scenes

# The saved files: the calendar back at day 1 by day, the three dragons, the granted furniture.
data = sys.argv[2]
save = json.load(open(os.path.join(data, "SaveFile.json")))
assert save["SeasonTime_CurrentDay"]["value"] == 1 and save["SeasonTime_IsDay"]["value"] is True, save
assert save["SeasonTime_CurrentSeason"]["value"] == 0, save
assert save["FurnituresList"]["value"] == ["chuang", "huolu", "biao"], save["FurnituresList"]
player = save["playerData"]["value"]
assert player["currentHunger"] > 0 and player["currentCoin"] > 0, player
assert save["HomeHealth"]["value"] > 0, save["HomeHealth"]
auto = json.load(open(os.path.join(data, "SaveFileAudo.json")))
kept = [o["template"] for o in auto["Main"]["value"]["objects"]]
assert len([k for k in kept if k.endswith("龙")]) == 3, kept
d = json.load(open(os.path.join(data, "dump.json")))
assert d["day"] == 1 and d["isDay"] is True and d["scene"] == "Main", d
levels = sorted(x["level"] for x in d["dragons"])
assert len(levels) == 3 and levels[0] >= 2, levels
assert d["homeHealth"] > 0 and d["hunger"] > 0, d
assert d["audio"]["heard"] is True and d["audio"]["track"] == "第一首" and d["audio"]["volume"] > 0, d["audio"]
PY
echo ok
