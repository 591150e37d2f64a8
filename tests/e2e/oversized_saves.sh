#!/usr/bin/env bash
# Saves of absurd size start the game as any unreadable save does, each said in a line or two:
# - a 63 MiB file of empty objects in place of each data file (gigabytes to parse) is moved aside
#   under a 2 GiB memory limit, and the game starts from defaults; a smaller file of more than a
#   million values likewise;
# - an auto-save set of a million numbers is said once, with the count;
# - 200 saved objects of each of 30 templates make 1 000 objects again, and of 200 apples each saved
#   under the one before only the first 17 are made, each bound said once.
. "$(dirname "$0")/lib/common.sh"

# Without AddressSanitizer (which reserves far more address space than any limit) the runs have 2 GiB.
limit=2097152
grep -aq __asan_init "$game" && limit=unlimited

# Runs the game for $2 seconds on data directory $1.
run() {
  (ulimit -v "$limit" && exec "$game" --headless --seconds "$2" --seed 1 --data-dir "$tmp/$1" --events) \
    >"$tmp/$1.out" 2>"$tmp/$1.err" || fail "$1: status $?: $(tail -n3 "$tmp/$1.err")"
  tail -n1 "$tmp/$1.out" | grep -q " quit $" || fail "$1: did not play to the end"
}

# A data file ($2 in directory $1) of about 63 MiB: a list of empty objects where the file holds a list.
python3 - "$tmp" <<'PY'
import os, sys
body = "[" + ",".join(["{}"] * ((63 * 1024 * 1024 - 80) // 3)) + "]"
heads = {"SaveFileAudo.json": ('{"Main":{"type":"json","value":{"kept":[],"objects":', "}}}"),
         "SaveFile.json": ('{"FurnituresList":{"type":"string[]","value":', "}}"),
         "prefs.json": ('{"x":', "}")}
for name, (head, tail) in heads.items():
    os.makedirs(os.path.join(sys.argv[1], "big-" + name))
    open(os.path.join(sys.argv[1], "big-" + name, name), "w").write(head + body + tail)
os.makedirs(os.path.join(sys.argv[1], "many"))
many = "[" + ",".join(["{}"] * 2000000) + "]"
open(os.path.join(sys.argv[1], "many", "SaveFileAudo.json"), "w").write(
    '{"Main":{"type":"json","value":{"kept":[],"objects":' + many + "}}}")
PY
for f in SaveFileAudo.json SaveFile.json prefs.json; do
  run "big-$f" 2
  bound="16 MiB"
  [ $f = prefs.json ] && bound="1 MiB"
  grep -q "$f' is unreadable (it is larger than $bound); moved aside to '.*$f.corrupt-1'" "$tmp/big-$f.err" ||
    fail "big $f: $(cat "$tmp/big-$f.err")"
  [ "$(stat -c %s "$tmp/big-$f/$f.corrupt-1")" -gt $((60 << 20)) ] || fail "big $f: not kept aside whole"
  run "big-$f" 2  # the next start reads what the first one saved
  grep -q "unreadable" "$tmp/big-$f.err" && fail "big $f, again: $(cat "$tmp/big-$f.err")"
done
run many 2
grep -q "SaveFileAudo.json' is unreadable (it holds more than 1048576 values); moved aside" "$tmp/many.err" ||
  fail "many values: $(cat "$tmp/many.err")"
echo "oversized files: ok"

# Auto-save sets: a million numbers; 200 of each template; a chain of 200 apples.
python3 - "$tmp" <<'PY'
import json, os, sys
def write(case, objects):
    os.makedirs(os.path.join(sys.argv[1], case))
    with open(os.path.join(sys.argv[1], case, "SaveFileAudo.json"), "w") as f:
        json.dump({"Main": {"type": "json", "value": {"kept": [], "objects": objects}}}, f)
def entry(name, x, z, parent=None):
    e = {"template": name, "position": [x, 1, z], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
         "active": True, "components": []}
    if parent:
        e["parent"] = parent
    return e
write("million", [1] * 1000000)
names = ["普通龙", "稀有龙", "史诗龙", "龙蛋", "小兵", "首领", "chache", "果树", "松树", "小精灵", "白桦",
         "红色花朵", "黄色花朵", "紫色花朵", "红色", "黄色", "紫色", "宠物鸟", "龙的子弹1", "龙的子弹5",
         "玩家的子弹攻击", "玩家的子弹暴击攻击", "金币雨", "土块碎片", "灵魂", "普通土块", "中等土块", "高级土块",
         "苹果", "蘑菇"]
write("every", [entry(n, i % 20 * 3 - 30, i // 20 * 3 - 30) for n in names for i in range(200)])
write("chain", [entry("苹果", 1, 1, "/".join(["苹果"] * i) or None) for i in range(200)])
PY
run million 2
[ "$(grep -c "Auto-save" "$tmp/million.err")" -le 6 ] || fail "million: $(grep -c . "$tmp/million.err") lines"
grep -q "999995 more saved objects are skipped or cannot be restored (1000000 in all)" "$tmp/million.err" ||
  fail "million: $(head -n8 "$tmp/million.err")"
run every 1
grep -q "5000 more saved objects are not restored: at most 1000 in all" "$tmp/every.err" ||
  fail "every template: $(head -n8 "$tmp/every.err")"
run chain 1
grep -q "183 saved objects are not restored: their parent chain is deeper than 16" "$tmp/chain.err" ||
  fail "chain: $(head -n8 "$tmp/chain.err")"
echo "oversized sets: ok"
echo ok
