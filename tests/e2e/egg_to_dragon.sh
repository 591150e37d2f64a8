#!/usr/bin/env bash
# The egg-to-dragon example: a dug-up egg is announced once, with the dig's own sound, carried home,
# put down, planted through the dialog, grows its ten steps and hatches into a dragon at home; the
# dump shows the egg growing, then the dragon.
. "$(dirname "$0")/lib/common.sh"
example="$root/examples/egg-to-dragon.txt"

"$game" --headless --seed 5 --seconds 40 --data-dir "$tmp/d" --script "$example" --events \
  --dump "$tmp/dump.json" >"$tmp/out" 2>"$tmp/err" || fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a scripted action missed: $(cat "$tmp/out")"
python3 - "$tmp/out" "$tmp/dump.json" <<'PY' || fail "events: $(cat "$tmp/out")"
import json, sys
from events import read
events = [(t, kind + " " + payload) for t, kind, payload in read(sys.argv[1])]
def at(text):
    times = [t for t, e in events if e == text]
    assert times, "no " + text
    return times[0]
found = at("message 哇哦！我获得了一个龙蛋！！！")
# One message for the one egg, at the cell's break ("砸开"); the planting sound only once it is planted.
assert [t for t, e in events if e == "message 哇哦！我获得了一个龙蛋！！！"] == [found], events
assert found in [t for t, e in events if e == "sound 砸开"], found
taken = at("message 哇哦，龙蛋")
home = [t for t, e in events if e == "message 我进入了 家里区域" and t > taken]
assert home, "she did not come home with the egg"
down = at("message 我丢掉了一个 龙蛋")
asked = at("dialog 你确定龙蛋在这里孵化吗?")
planted = at("message 开始孵化我的龙蛋了！")
assert [t for t, e in events if e == "sound 龙蛋种下"] == [planted], events
hatched = at("sound 龙出生")
assert found < taken < home[0] < down < asked < planted < hatched, (found, taken, home, down, asked, planted, hatched)
assert 9.9 <= hatched - planted <= 10.2, (planted, hatched)  # ten growth steps of 1 s
assert at("message 哇哦！龙蛋成熟了！") == hatched
d = json.load(open(sys.argv[2]))
assert d["eggs"] == [], d["eggs"]
assert len(d["dragons"]) == 1, d["dragons"]
dragon = d["dragons"][0]
assert dragon["placed"] and dragon["home"] and not dragon["dead"] and dragon["level"] == 1, dragon
assert dragon["kind"] in ("普通", "稀有", "史诗") and dragon["health"] == dragon["maxHealth"], dragon
assert abs(dragon["position"][1] - 2.906) < 1e-3, dragon
# The dragon holds its egg's slot; the breaks count towards the next egg from 0.
assert d["totalEggsGenerated"] == 1 and d["digNumber"] == 0, d
PY

# Half-way through the growth: the egg lies planted at home.
"$game" --headless --seed 5 --seconds 30 --data-dir "$tmp/mid" --script "$example" --dump "$tmp/mid.json" \
  >/dev/null 2>"$tmp/err" || fail "mid run failed: $(cat "$tmp/err")"
jq -e '(.eggs | length) == 1 and .eggs[0].planted and .eggs[0].home and (.eggs[0].mature | not)
  and .eggs[0].need == 10 and .eggs[0].growth >= 3 and .eggs[0].growth <= 5 and .dragons == []' "$tmp/mid.json" \
  >/dev/null || fail "mid dump: $(jq -c '{eggs, dragons}' "$tmp/mid.json")"
echo ok
