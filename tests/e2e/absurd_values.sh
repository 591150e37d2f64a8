#!/usr/bin/env bash
# Saved and configured values that each fit their type and would still turn the game against the
# player are read as the defaults, with a warning, and the game plays on as it would without them:
# - four apples each under the one before at scale 1000: the set is bound in the world, so she is
#   not thrown 1e19 m away;
# - a saved speed of 2147483647: she walks at the default speed, and the save is mended at the quit;
# - a dragon of level -2147483648: it comes back at level 1 (its shots by the level table);
# - a saved home maximum of 0: the home is alive and the battle asked for starts;
# - a stored frame rate of 2147483647: scene "Home" takes the default 60;
# - the dragons' level-1 shot naming the dragon template, the souls naming the bulldozer: each slot
#   takes its own template instead, and the dragons' night plays event for event as with the
#   shipped assets.
. "$(dirname "$0")/lib/common.sh"

# Runs the game on data directory $1 (made, and filled by the caller first) with the other arguments.
run() {
  local name=$1
  shift
  timeout 120 "$game" --headless --seed 1 --data-dir "$tmp/$name" --events --dump "$tmp/$name.json" "$@" \
    >"$tmp/$name.out" 2>"$tmp/$name.err" || fail "$name: status $?: $(tail -5 "$tmp/$name.err")"
}
warned() { grep -q "warning .*$2" "$tmp/$1.err" || fail "$1: no warning '$2': $(cat "$tmp/$1.err")"; }

mkdir -p "$tmp/chain" "$tmp/speed" "$tmp/level" "$tmp/home" "$tmp/rate"
# The fuzzers' seed of that chain.
cp "$root/tests/fuzz/corpus/auto_save/nested-scale-chain" "$tmp/chain/SaveFileAudo.json"
run chain --seconds 10
warned chain "'苹果' is skipped: under its parent its world scale is beyond 1000"

echo '{"playerData":{"type":"object","value":{"currentAttack":1,"currentCoin":64,"currentHunger":79,"playerMaxHunger":100,"playerSpeed":2147483647}}}' \
  >"$tmp/speed/SaveFile.json"
echo '1 stick 0 1' >"$tmp/speed.txt"
run speed --seconds 3 --script "$tmp/speed.txt"
warned speed "playerSpeed 超出范围"

cat >"$tmp/level/SaveFileAudo.json" <<'JSON'
{"Main":{"type":"json","value":{"kept":[],"objects":[{"template":"普通龙","position":[3,2.906,3],"rotation":[0,0,0,1],"scale":[1,1,1],"active":true,"components":[{"type":"Dragon","state":{"dragonDate":{"attackDamage":31,"attackInterval":3.0,"currentExp":0,"currentHealth":320,"currentLevel":-2147483648,"inScene":1,"isDead":false,"isPlaced":true,"maxHealth":320},"isPickedUp":false,"eggSlotReturned":false}}]}]}}}
JSON
run level --seconds 2
warned level "龙的等级超出范围 (-2147483648)"

echo '{"homeMaxHealth":{"type":"int","value":0}}' >"$tmp/home/SaveFile.json"
echo '1 tap 玩家状态/bg/战斗开始' >"$tmp/home.txt"
run home --seconds 4 --script "$tmp/home.txt"
warned home "homeMaxHealth 超出范围 (0)"
grep -q ' battle 开始战斗$' "$tmp/home.out" || fail "home: no battle: $(cat "$tmp/home.out")"

echo '{"frameRate": 2147483647}' >"$tmp/rate/prefs.json"
run rate --seconds 1 --scene Home
warned rate "存储的帧率 2147483647"

python3 - "$tmp" <<'PY' || fail "dumps: $(cat "$tmp"/*.json)"
import json, sys
d = lambda name: json.load(open(f"{sys.argv[1]}/{name}.json"))
for name in ("chain", "speed"):
    p = d(name)["player"]["position"]
    assert all(abs(c) < 1000 for c in p), (name, p)  # at home, or pushed aside by the one big apple
speed = d("speed")["player"]
assert speed["moveSpeed"] == 10 and speed["moving"], speed
saved = json.load(open(f"{sys.argv[1]}/speed/SaveFile.json"))["playerData"]["value"]
assert saved["playerSpeed"] == 10 and saved["currentCoin"] == 64, saved
dragons = d("level")["dragons"]
assert [x["level"] for x in dragons] == [1] and not dragons[0]["dead"], dragons
home = d("home")
assert home["homeMaxHealth"] == 50 and 0 < home["homeHealth"] <= 50, home
assert d("rate")["settings"]["frameRate"] == 60, d("rate")["settings"]
PY

# The dragons' night with shipped assets and with the two slots naming templates of other kinds.
cp -r "$root/game/Assets" "$tmp/assets"
python3 - "$tmp/assets/vfx.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
j["龙的子弹1"]["vfxItem"] = "普通龙"
j["灵魂"]["vfxItem"] = "chache"
json.dump(j, open(sys.argv[1], "w"), ensure_ascii=False)
PY
for kind in shipped other; do
  mkdir -p "$tmp/$kind"
  cp "$root/examples/dragons_home/SaveFile.json" "$root/examples/dragons_home/SaveFileAudo.json" "$tmp/$kind/"
done
night=(--seconds 45 --script "$root/examples/dragons_home/night.txt")
run shipped "${night[@]}"
run other "${night[@]}" --assets "$tmp/assets"
warned other "龙的子弹1 的 vfxItem（特效列表第1项：龙的1级射击） 只接受弹丸模板，拒绝了 普通龙（龙），改用默认模板 龙的子弹1"
warned other "灵魂 的 vfxItem（特效列表第9项：敌人掉落的灵魂） 只接受灵魂模板，拒绝了 chache（其他），改用默认模板 灵魂"
grep -q ' battle 结束战斗$' "$tmp/other.out" || fail "the dragons' night did not end: $(cat "$tmp/other.out")"
cmp -s "$tmp/shipped.out" "$tmp/other.out" ||
  fail "the night differs from the shipped assets' one: $(diff "$tmp/shipped.out" "$tmp/other.out" | head)"
echo ok
