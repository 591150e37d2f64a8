#!/usr/bin/env bash
# The whole cycle: from the prepared save the script plays day 1 to the day-12 ending. Every act of
# the days happens (digging, walls, the egg carried, planted and hatched, the dragon fed, apples
# eaten, a sleep at home each morning), every night is won in order, the ending plays, the calendar
# starts again at day 1 with its music; the last panel's new-cycle button brings scene "Main" back
# on day 1 with the girl free: she walks, digs, the start-battle button works and the night is won;
# the saved files say so.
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

# The days in order: day 2 to 12 each after its own night, then the ending and day 1 again, and
# day 2 of the new cycle after its first night.
days = [(t, p) for t, k, p in events if k == "day"]
assert [p.split()[0] for _, p in days] == [str(n) for n in range(2, 13)] + ["1", "2"], days
starts, ends = times("battle", "开始战斗"), times("battle", "结束战斗")
assert len(starts) == len(ends) == 13, (starts, ends)
mornings = days[:11] + days[12:]
for n in range(13):
    assert starts[n] < ends[n], n
    if n != 11:  # the morning after each night but the twelfth
        morning = mornings[n if n < 11 else 11][0]
        assert ends[n] <= morning < ends[n] + 1, (n, ends[n], morning)
    # The girl's presses stopped the bar in its band: each night's streak reached far.
    combos = [int(p) for t, k, p in events if k == "combo" and starts[n] < t <= ends[n]]
    assert combos and max(combos) >= 3, (n, combos)
ending = first("banner", "有事发生？？？")
assert ends[11] <= ending < ends[11] + 1, ending
assert ending < first("sound", "铲车") < days[-1][0], "bulldozer"
reset = days[11]
assert reset[1] == "1 春天" and abs(reset[0] - ending - 5) < 0.1, reset
# The ending silences the music; the new cycle's first day has its day music again.
assert [t for t, k, p in events if k == "music" and p == "第一首" and reset[0] <= t < ending + 14], "no music on day 1"

# The last panel's new-cycle button: scene Main again, the girl walks into the wild and digs, the
# start-battle button asks for the night, and the night is fought and won.
again = [t for t, k, p in events if k == "scene" and p == "Main" and t > ending]
assert len(again) == 1 and again[0] > ending + 14, again
walked = [t for t in times("message", "我进入了 野外区域") if t > again[0]]
dug = [t for t in times("sound", "砸") if t > again[0]]
asked = [t for t in times("banner", "夜晚马上降临，战斗准备开始！") if t > again[0]]
assert walked and dug and walked[0] < dug[0], (walked, dug)
assert asked and dug[0] < asked[0] < starts[12] < asked[0] + 3, (asked, starts[12])
assert days[12][1] == "2 春天", days[12]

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
assert scenes == ["Main"] + ["Home", "Main"] * 11 + ["Main"], scenes

# The saved files: the new cycle's day 2 by day, the three dragons, the granted furniture.
data = sys.argv[2]
save = json.load(open(os.path.join(data, "SaveFile.json")))
assert save["SeasonTime_CurrentDay"]["value"] == 2 and save["SeasonTime_IsDay"]["value"] is True, save
assert save["SeasonTime_CurrentSeason"]["value"] == 0, save
assert save["FurnituresList"]["value"] == ["chuang", "huolu", "biao"], save["FurnituresList"]
player = save["playerData"]["value"]
assert player["currentHunger"] > 0 and player["currentCoin"] > 0, player
assert save["HomeHealth"]["value"] > 0, save["HomeHealth"]
auto = json.load(open(os.path.join(data, "SaveFileAudo.json")))
kept = [o["template"] for o in auto["Main"]["value"]["objects"]]
assert len([k for k in kept if k.endswith("龙")]) == 3, kept
d = json.load(open(os.path.join(data, "dump.json")))
assert d["day"] == 2 and d["isDay"] is True and d["scene"] == "Main", d
assert d["player"]["frozen"] is False, d["player"]
levels = sorted(x["level"] for x in d["dragons"])
assert len(levels) == 3 and levels[0] >= 2, levels
assert d["homeHealth"] > 0 and d["hunger"] > 0, d
assert d["audio"]["heard"] is True and d["audio"]["track"] == "第一首" and d["audio"]["volume"] > 0, d["audio"]
PY
echo ok
