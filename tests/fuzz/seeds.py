#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus (corpus/<fuzzer>/): valid files as the game writes and ships them,
and the nastiest known forms of each: truncation, wrong types, numbers that do not fit, NaN and
infinity, deep nesting, huge strings, duplicate keys, restored transforms of absurd scale, values
out of every range the game checks. Inputs that once found a fault are kept beside them as
`finding-*` and never rewritten. Usage: tests/fuzz/seeds.py (from anywhere)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "game", "Assets")


def entry(t, v):
    return {"type": t, "value": v}


def dumps(j):
    return json.dumps(j, ensure_ascii=False, separators=(",", ":"))


# A save of day 2 with everything the game keeps in SaveFile.json, as it writes it.
SAVE = {
    "9523bb9b-7d67-414c-8b92-14aa5f47884a": entry("int", 0),
    "EnemySpawnTimer_RemainingTime": entry("float", 7.5),
    "FurnituresList": entry("string[]", ["chuang", "huolu"]),
    "HomeHealth": entry("int", 51),
    "homeMaxHealth": entry("int", 60),
    "SeasonTime_CurrentDay": entry("int", 2),
    "SeasonTime_CurrentDayProgress": entry("float", 0.2),
    "SeasonTime_CurrentSeason": entry("int", 0),
    "SeasonTime_DayInSeason": entry("int", 2),
    "SeasonTime_DayTimer": entry("float", 23.9),
    "SeasonTime_IsDay": entry("bool", True),
    "SeasonTime_SeasonTimer": entry("float", 28.9),
    "WhetherDiscovered": entry("bool", True),
    "digNumber": entry("int", 1),
    "musicVolume": entry("float", 0.5),
    "sfxVolume": entry("float", 0.7),
    "playerData": entry("object", {"currentAttack": 1, "currentCoin": 25, "currentHunger": 100,
                                   "playerMaxHunger": 100, "playerSpeed": 10.0}),
    "playminFxDamage": entry("int", 20),
    "playmaxFxDamage": entry("int", 26),
    "totalEggsGenerated": entry("int", 2),
}

ORIENT = [0.0, 0.0842, 0.0, 0.99645]


def placed(template, position, state_type, state, **extra):
    o = {"template": template, "position": position, "rotation": ORIENT, "scale": [1.0, 1.0, 1.0],
         "active": True, "components": [{"type": state_type, "state": state}]}
    o.update(extra)
    return o


DRAGON = {"dragonDate": {"attackDamage": 1, "attackInterval": 3.0, "currentExp": 10, "currentHealth": 45,
                         "currentLevel": 1, "inScene": 1, "isDead": False, "isPlaced": True, "maxHealth": 70},
          "eggSlotReturned": False, "isPickedUp": False}
EGG = {"seedUniqueId": "9523bb9b-7d67-414c-8b92-14aa5f47884a",
       "seedData": {"currentHealth": 0, "maxHealth": 0, "isDead": False, "inScene": 1, "isPlanted": True,
                    "isNewCreate": True, "currentGrowthTimer": 7, "needMaxSeedTimer": 10, "isMature": False}}
BIRD = {"currentLifeTimer": 12.0, "record": {"currentHealth": 29, "inScene": 0, "isDead": False, "maxHealth": 29}}


def auto_set(objects, kept=()):
    return {"Main": entry("json", {"kept": list(kept), "objects": objects})}


HOME_SET = auto_set([
    placed("普通龙", [3.0, 2.906, -4.0], "Dragon", DRAGON),
    placed("稀有龙", [-3.0, 2.906, -4.0], "Dragon", dict(DRAGON, dragonDate=dict(DRAGON["dragonDate"], currentLevel=4))),
    placed("龙蛋", [-3.0, 1.51, -4.0], "Seed", EGG),
    placed("宠物鸟", [-0.35, 0.48, -28.6], "PetBird", BIRD, parent="FoodPool"),
    placed("红色", [6.0, 0.0, 6.0], "Plant", {}),
])

PREFS = {"FirstBattle": 1, "FirstWild": 1, "FirstDropPetBird": 1, "FirstSeed": 1, "PickUpCount": 3,
         "IsmyFirstStart": 1, "gameSettingshow": 2, "frameRate": 30}

# Every template a saved set can name.
EVERY_TEMPLATE = ["普通龙", "稀有龙", "史诗龙", "龙蛋", "小兵", "首领", "chache", "果树", "松树", "小精灵", "白桦",
                  "红色花朵", "黄色花朵", "紫色花朵", "红色", "黄色", "紫色", "宠物鸟", "龙的子弹1", "龙的子弹5",
                  "玩家的子弹攻击", "玩家的子弹暴击攻击", "金币雨", "土块碎片", "灵魂", "普通土块", "中等土块",
                  "高级土块", "苹果", "蘑菇"]

BIG = 4294967305  # wraps to 9 as a 32-bit int
HUGE_STRING = "长" * 60000  # 180 KB of UTF-8


def nested(depth, leaf="1"):
    return "[" * depth + leaf + "]" * depth


def truncations(text):
    return {"truncated-half": text[: len(text) // 2], "truncated-last": text[:-1], "empty": ""}


def bad_json_forms(valid_text, key):
    """Forms any JSON reader must survive, around one key of the valid file."""
    k = json.dumps(key, ensure_ascii=False)
    forms = truncations(valid_text)
    forms.update({
        "not-object-array": "[1,2,3]",
        "not-object-number": "42",
        "not-object-null": "null",
        "nan-infinity": "{%s:NaN,\"b\":Infinity,\"c\":-Infinity}" % k,
        "overflow-1e400": "{%s:1e400}" % k,
        "deep-300": "{%s:%s}" % (k, nested(300)),
        "deep-100000": "{%s:%s}" % (k, nested(100000)),
        "deep-objects-300": "{%s:" % k + "{\"a\":" * 300 + "1" + "}" * 301,
        "bom": "\ufeff" + valid_text,
        "trailing-garbage": valid_text + "}}garbage",
        "nul-bytes": valid_text[:5] + "\x00" + valid_text[5:],
        "invalid-utf8": ("{%s:\"" % k).encode() + b"\xff\xfe\"}",
        "escaped-nul": "{%s:\"a\\u0000b\"}" % k,
        "huge-string": dumps({key: HUGE_STRING, HUGE_STRING: 1}),
    })
    return forms


def save_file_seeds():
    text = dumps(SAVE)
    seeds = {"valid-day2": text, "valid-empty-object": "{}"}
    seeds.update(bad_json_forms(text, "SeasonTime_CurrentDay"))
    seeds["duplicate-keys"] = text[:-1] + ',"SeasonTime_CurrentDay":{"type":"string","value":"two"},' \
                                          '"HomeHealth":{"type":"int","value":-5}}'
    # Wrong types: every entry's value of another JSON type, and every type tag wrong.
    wrong = {k: entry(v["type"], "x" if not isinstance(v["value"], str) else 1) for k, v in SAVE.items()}
    seeds["wrong-value-types"] = dumps(wrong)
    seeds["wrong-type-tags"] = dumps({k: entry("float" if v["type"] != "float" else "int", v["value"])
                                      for k, v in SAVE.items()})
    seeds["entries-not-objects"] = dumps({k: v["value"] for k, v in SAVE.items()})
    seeds["entries-missing-value"] = dumps({k: {"type": v["type"]} for k, v in SAVE.items()})
    # Numbers that do not fit their type.
    fit = dict(SAVE)
    for k, v in SAVE.items():
        if v["type"] == "int":
            fit[k] = entry("int", BIG)
        elif v["type"] == "float":
            fit[k] = entry("float", 1e39)
    fit["playerData"] = entry("object", {"currentAttack": BIG, "currentCoin": -BIG, "currentHunger": 1e30,
                                         "playerMaxHunger": 99999999999999999999999, "playerSpeed": 1e39})
    seeds["numbers-do-not-fit"] = dumps(fit)
    # In range for the type, out of range for the game: every edge the game reads.
    edges = {
        "int-max": 2147483647, "int-min": -2147483648, "zero": 0, "minus-one": -1,
    }
    for name, n in edges.items():
        s = {k: (entry("int", n) if v["type"] == "int" else v) for k, v in SAVE.items()}
        s["playerData"] = entry("object", {"currentAttack": n, "currentCoin": n, "currentHunger": n,
                                           "playerMaxHunger": n, "playerSpeed": float(n)})
        s["SeasonTime_DayTimer"] = entry("float", float(n))
        s["EnemySpawnTimer_RemainingTime"] = entry("float", float(n))
        seeds["game-range-" + name] = dumps(s)
    night = dict(SAVE)
    night.update({"SeasonTime_CurrentDay": entry("int", 12), "SeasonTime_IsDay": entry("bool", False),
                  "SeasonTime_DayTimer": entry("float", 3.0e38), "SeasonTime_CurrentDayProgress": entry("float", 3.0e38),
                  "SeasonTime_SeasonTimer": entry("float", 3.0e38), "musicVolume": entry("float", -3.0e38),
                  "sfxVolume": entry("float", 3.0e38), "playminFxDamage": entry("int", 90),
                  "playmaxFxDamage": entry("int", 10), "HomeHealth": entry("int", 999), "homeMaxHealth": entry("int", 1)})
    seeds["game-range-day12-night-huge-timers"] = dumps(night)
    # Values that fit their type and would turn the game against the player: a speed that throws her
    # out of the world in one step, a home maximum of 0 that is never alive.
    seeds["absurd-speed-and-home-maximum"] = dumps(dict(SAVE, homeMaxHealth=entry("int", 0), playerData=entry(
        "object", {"currentAttack": 0, "currentCoin": -5, "currentHunger": 500, "playerMaxHunger": 100,
                   "playerSpeed": 2147483647.0})))
    seeds["furniture-unknown-and-many"] = dumps(dict(SAVE, FurnituresList=entry(
        "string[]", ["chuang", "", "../../etc/passwd", "chuang"] + ["x%d" % i for i in range(2000)])))
    seeds["furniture-huge-name"] = dumps(dict(SAVE, FurnituresList=entry("string[]", [HUGE_STRING])))
    return seeds


def auto_save_seeds():
    text = dumps(HOME_SET)
    seeds = {"valid-dragons-egg-bird-flower": text, "valid-empty-set": dumps(auto_set([]))}
    seeds.update(bad_json_forms(text, "Main"))
    d = lambda **kw: placed("普通龙", [3.0, 2.906, -4.0], "Dragon", DRAGON, **kw)
    absurd = []
    for scale in ([1e30, 1e30, 1e30], [1e6, 1e6, 1e6], [1001.0, 1.0, 1.0], [0.0, 0.0, 0.0], [-5.0, 1.0, 1.0],
                  [1e-30, 1e-30, 1e-30], [1.0, 1.0]):
        o = d()
        o["scale"] = scale
        absurd.append(o)
    for position in ([1e30, 0.0, 0.0], [1e7, 1e7, 1e7], [0.0, -1e6, 0.0], [1e39, 0.0, 0.0], ["x", 0, 0]):
        o = d()
        o["position"] = position
        absurd.append(o)
    for rotation in ([0.0, 0.0, 0.0, 0.0], [1.0, 1.0, 1.0, 1.0], [0.0, 0.0, 1.0], [2.0, 0.0, 0.0, 0.0],
                     [0.0, 0.0, 0.0, -1.0], [None, 0, 0, 1]):
        o = d()
        o["rotation"] = rotation
        absurd.append(o)
    seeds["absurd-transforms"] = dumps(auto_set(absurd))
    seeds["many-of-one-template"] = dumps(auto_set([d() for _ in range(260)]))
    # Four apples each under the one before at scale 1000, each sound on its own: the chain composes 1e12.
    chain, path = [], None
    for _ in range(4):
        o = {"template": "苹果", "position": [1, 1, 1], "rotation": [0, 0, 0, 1], "scale": [1000.0] * 3,
             "active": True, "components": []}
        if path:
            o["parent"] = path
        chain.append(o)
        path = "苹果" if path is None else path + "/苹果"
    seeds["nested-scale-chain"] = dumps(auto_set(chain))
    seeds["dragon-level-int-min"] = dumps(auto_set([placed("普通龙", [3.0, 2.906, 3.0], "Dragon", dict(
        DRAGON, dragonDate=dict(DRAGON["dragonDate"], currentLevel=-2147483648, currentExp=2147483647)))]))
    seeds["numbers-do-not-fit"] = dumps(auto_set([
        placed("普通龙", [3.0, 2.9, -4.0], "Dragon", {"dragonDate": {
            "attackDamage": BIG, "attackInterval": 1e39, "currentExp": -BIG, "currentHealth": BIG,
            "currentLevel": BIG, "inScene": BIG, "isDead": 1, "isPlaced": "yes", "maxHealth": -1},
            "eggSlotReturned": 0, "isPickedUp": None}),
        placed("龙蛋", [0.0, 1.5, -4.0], "Seed", {"seedUniqueId": 7, "seedData": {
            "currentGrowthTimer": 1e39, "needMaxSeedTimer": -BIG, "isPlanted": "true", "inScene": -9}}),
        placed("宠物鸟", [0.0, 0.5, 0.0], "PetBird", {"currentLifeTimer": -1e39, "record": {"currentHealth": BIG}}),
    ]))
    edges = []
    for n in (0, -1, 2147483647, -2147483648):
        date = {k: n for k in DRAGON["dragonDate"]}
        date.update({"isDead": False, "isPlaced": True, "attackInterval": float(n)})
        edges.append(placed("史诗龙", [float(n % 7), 2.9, -4.0], "Dragon", dict(DRAGON, dragonDate=date)))
        edges.append(placed("龙蛋", [1.0, 1.5, float(n % 5)], "Seed", {"seedUniqueId": "", "seedData": {
            "currentHealth": n, "maxHealth": n, "isDead": False, "inScene": n, "isPlanted": True, "isNewCreate": False,
            "currentGrowthTimer": float(n), "needMaxSeedTimer": float(n), "isMature": n != 0}}))
        edges.append(placed("宠物鸟", [0.0, 0.5, 2.0], "PetBird", {"currentLifeTimer": float(n), "record": {
            "currentHealth": n, "maxHealth": n, "inScene": n, "isDead": n == 0}}))
    seeds["game-range-edges"] = dumps(auto_set(edges))
    # Below the world, under the ground and beyond its end: each is brought back or taken away.
    wall = {"wallData": {"currentHealth": 35, "maxHealth": 35, "isDead": False, "inScene": 1}}
    seeds["below-the-world"] = dumps(auto_set([
        placed("中等土块", [0.0, -50.0, 0.0], "Wall", wall),
        placed("普通龙", [300.0, -25.0, 0.0], "Dragon", DRAGON),
        placed("龙蛋", [0.0, -1e6, 0.0], "Seed", EGG),
        placed("宠物鸟", [-1e6, -30.0, 1e6], "PetBird", BIRD, parent="FoodPool"),
        placed("苹果", [250.0, -25.0, -250.0], "Food", {"foodData": {
            "currentHealth": 3, "maxHealth": 3, "isDead": False, "inScene": 0}}),
    ]))
    weird = [
        {"template": "no such template", "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
         "active": True, "components": []},
        {"scene": 5, "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]},
        {"scene": "Home", "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "active": "no",
         "components": "none"},
        placed("普通龙", [0, 2.9, 0], "Dragon", "not an object"),
        placed("普通龙", [0, 2.9, 0], "Seed", EGG),
        placed("龙蛋", [0, 1.5, 0], "Dragon", DRAGON),
        placed("宠物鸟", [0, 0.5, 0], "PetBird", BIRD, parent="宠物鸟"),
        placed("宠物鸟", [0, 0.5, 0], "PetBird", BIRD, parent=["FoodPool"]),
        dict(placed("普通龙", [0, 2.9, 0], "Dragon", DRAGON), components=[{"type": "Dragon"}, {"state": {}}, 1]),
        dict(placed("普通龙", [0, 2.9, 0], "Dragon", DRAGON), active=None),
        "not an object", 42, None, [],
    ]
    seeds["wrong-shapes"] = dumps({"Main": entry("json", {"kept": [1, None, "Main/x"], "objects": weird})})
    seeds["set-not-object"] = dumps({"Main": entry("json", [1, 2]), "Home": entry("json", {"objects": 5})})
    seeds["set-wrong-type-tag"] = dumps({"Main": entry("string", "objects")})
    seeds["duplicate-keys"] = text[:-1] + ',"Main":' + dumps(entry("json", {"objects": [
        placed("普通龙", [1e30, 0, 0], "Dragon", DRAGON)]})) + "}"
    seeds["huge-strings"] = dumps(auto_set([placed(HUGE_STRING, [0, 0, 0], HUGE_STRING, {HUGE_STRING: 1}),
                                            placed("龙蛋", [0, 1.5, 0], "Seed", dict(EGG, seedUniqueId=HUGE_STRING))]))
    # Beyond the restore's bounds: more objects than it makes again in all (40 of each of 30
    # templates), a chain of apples each under the one before deeper than it makes, and a list of
    # numbers (each an entry that cannot be restored, said in one line with the count).
    bare = lambda name, **kw: dict({"template": name, "position": [0, 1, 0], "rotation": [0, 0, 0, 1],
                                    "scale": [1, 1, 1], "active": True, "components": []}, **kw)
    seeds["beyond-the-total-bound"] = dumps(auto_set([bare(n) for n in EVERY_TEMPLATE for _ in range(40)]))
    seeds["parent-chain-deep"] = dumps(auto_set([bare("苹果", **({"parent": "/".join(["苹果"] * i)} if i else {}))
                                                 for i in range(40)]))
    seeds["many-numbers"] = dumps(auto_set([1] * 30000))
    seeds["deep-component-state"] = '{"Main":{"type":"json","value":{"objects":[{"template":"普通龙",' \
        '"position":[0,2.9,0],"rotation":[0,0,0,1],"scale":[1,1,1],"active":true,"components":' \
        '[{"type":"Dragon","state":{"dragonDate":' + "{\"a\":" * 250 + "1" + "}" * 250 + '}}]}]}}}'
    return seeds


def prefs_seeds():
    text = dumps(PREFS)
    seeds = {"valid-all-flags": text, "valid-empty": "{}"}
    seeds.update(bad_json_forms(text, "frameRate"))
    seeds["wrong-types"] = dumps({k: ("x" if i % 3 == 0 else [1] if i % 3 == 1 else 1.5)
                                  for i, k in enumerate(PREFS)})
    seeds["numbers-do-not-fit"] = dumps({k: (BIG if i % 2 else -BIG) for i, k in enumerate(PREFS)})
    for name, n in {"int-max": 2147483647, "int-min": -2147483648, "zero": 0, "minus-one": -1}.items():
        seeds["game-range-" + name] = dumps({k: n for k in PREFS})
    seeds["duplicate-keys"] = text[:-1] + ',"frameRate":"fast","frameRate":0}'
    seeds["frame-rate-freeze"] = dumps(dict(PREFS, frameRate=2147483647))
    seeds["many-keys"] = dumps({"k%d" % i: i for i in range(5000)})
    seeds["many-keys-not-numbers"] = dumps({"k%d" % i: "x" for i in range(5000)})
    return seeds


def asset_seeds(name, key):
    path = os.path.join(ASSETS, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    valid = json.loads(text)
    seeds = {"valid-shipped": text, "valid-empty-object": "{}"}
    seeds.update(bad_json_forms(text, key))

    def each_value(j, fn):
        if isinstance(j, dict):
            return {k: each_value(v, fn) for k, v in j.items()}
        if isinstance(j, list):
            return [each_value(v, fn) for v in j]
        return fn(j)

    num = lambda n: (lambda v: n if isinstance(v, (int, float)) and not isinstance(v, bool) else v)
    seeds["wrong-types"] = dumps(each_value(valid, lambda v: "x" if not isinstance(v, str) else 7))
    seeds["numbers-do-not-fit"] = dumps(each_value(valid, num(BIG)))
    seeds["numbers-float-max"] = dumps(each_value(valid, num(3.0e38)))
    for tag, n in {"int-max": 2147483647, "int-min": -2147483648, "zero": 0, "minus-one": -1}.items():
        seeds["game-range-" + tag] = dumps(each_value(valid, num(n)))
    def no_lists(j):
        if isinstance(j, dict):
            return {k: no_lists(v) for k, v in j.items()}
        return [] if isinstance(j, list) else j

    seeds["empty-lists"] = dumps(no_lists(valid))
    left = [3]  # the first three strings made huge

    def huge(v):
        if not isinstance(v, str) or left[0] == 0:
            return v
        left[0] -= 1
        return HUGE_STRING

    seeds["huge-strings"] = dumps(each_value(valid, huge))
    seeds["duplicate-keys"] = text.rstrip()[:-1] + ",%s:{}}" % json.dumps(key, ensure_ascii=False)
    return seeds


# One template of every kind the game registers: a dragon, an egg, a minion, a boss, an earth block, a
# food, a dragon's shot, the coin shower, the debris, a soul, a tree, a flower, a saved flower, the
# pet spirit, the pet bird, a furniture piece, the bulldozer, and a name no template bears.
TEMPLATES = ["普通龙", "龙蛋", "小兵", "首领", "普通土块", "苹果", "龙的子弹1", "金币雨", "土块碎片", "灵魂", "果树",
             "红色花朵", "红色", "小精灵", "宠物鸟", "chuang", "chache", "没有这个模板"]


def slot_seeds(valid, slots, fill):
    """Every template kind in every slot: seed r puts TEMPLATES[(i + r) % n] in slot i."""
    seeds = {}
    for r in range(len(TEMPLATES)):
        j = json.loads(json.dumps(valid))
        for i, slot in enumerate(slots):
            fill(j, slot, TEMPLATES[(i + r) % len(TEMPLATES)])
        seeds["slot-templates-%02d" % r] = dumps(j)
    return seeds


def vfx_slot_seeds(valid):
    def fill(j, name, template):
        j[name]["vfxItem"] = template
    return slot_seeds(valid, list(valid), fill)


def lists_slot_seeds(valid):
    lists = [(a, k) for a in ("DragonListSO", "EnemyListSO", "WallListSO") for k in valid[a]]

    def fill(j, slot, template):
        j[slot[0]][slot[1]] = [template, template]
    seeds = slot_seeds(valid, lists, fill)
    # The effect list names effect assets: each of them at every position.
    names = valid["VfxListSO"]["vfxItemSO"]
    for r in range(len(names)):
        j = json.loads(json.dumps(valid))
        j["VfxListSO"]["vfxItemSO"] = [names[(i + r) % len(names)] for i in range(len(names))]
        seeds["effect-list-rotated-%02d" % r] = dumps(j)
    return seeds


def script_seeds():
    with open(os.path.join(ROOT, "examples", "win-first-night.txt"), encoding="utf-8") as f:
        night = f.read()
    with open(os.path.join(ROOT, "examples", "caught-and-back.txt"), encoding="utf-8") as f:
        caught = f.read()
    every = ("0 press 攻击1\n0.5 stick 1 -1\n1 release\n1 tap Canvas/回家\n2 answer yes\n2 key Escape\n"
             "3 keydown W\n3.5 keyup W\n4 click 640 360\n5 pause\n5 resume\n6 quit  # the end\n")
    seeds = {"valid-night": night, "valid-caught": caught, "valid-every-action": every}
    seeds.update(truncations(every))
    seeds.update({
        "nan-infinity": "nan press 攻击1\ninf quit\n1 stick nan 0\n1 click inf 0\n-inf quit\n",
        "numbers-do-not-fit": "1e400 quit\n1 stick 1e-400 1\n1 click 1e39 5\n99999999999999999999999999 quit\n",
        "underflow": "1e-400 stick 1e-400 -1e-400\n1 click 1e-400 4.9e-325\n2.5e-324 quit\n",
        "times-backwards": "5 quit\n4 quit\n",
        "wrong-arity": "1 press\n1 stick 1\n1 quit now\n",
        "unknown-action": "1 jump\n",
        "no-newline-at-end": "1 quit",
        "crlf": "1 press 攻击1\r\n2 quit\r\n",
        "tabs-and-blanks": "\t1\tpress\t攻击1\n\n   \n#\n2 quit",
        "huge-line": "1 tap " + "长" * 60000 + "\n",
        "nul-bytes": "1 press \x00攻击1\n2 qu\x00it\n",
        "many-lines": "".join("%d.%02d press 攻击1\n" % (i // 100, i % 100) for i in range(5000)),
    })
    return seeds


def options_seeds():
    args = lambda *a: "\x00".join(a)
    return {
        "valid-headless": args("--headless", "--seconds", "80", "--seed", "5", "--events", "--script", "s.txt",
                               "--dump", "d.json", "--data-dir", "/tmp/d", "--log", "info", "--scene", "Home"),
        "valid-window": args("--size", "800x600", "--screenshot", "a.png", "--fps", "30"),
        "nan-infinity": args("--seconds", "nan", "--seconds", "inf", "--fps", "-inf"),
        "numbers-do-not-fit": args("--seconds", "1e400", "--fps", "99999999999", "--seed", "18446744073709551616",
                                   "--size", "99999999999x1"),
        "edges": args("--seconds", "0", "--fps", "0", "--fps", "1001", "--size", "63x8193", "--size", "x", "--size",
                      "64x"),
        "fps-edges": args("--fps", "9", "--fps", "10", "--fps", "1000", "--headless"),
        "underflow": args("--seconds", "1e-400", "--seconds", "-1e-400", "--seconds", "4.9e-324"),
        "help-version": args("--headless", "--help", "--bogus", "\x00--version", "-h"),
        "unknown-scene": args("--scene", "Nowhere", "--scene", "main", "--scene", "\x1b[2J"),
        "missing-values": args("--headless", "--seconds"),
        "empty-values": args("--data-dir", "", "--script", "", "--screenshot", "", "--scene", ""),
        "unknown": args("--nope", "-x", ""),
        "huge-string": args("--data-dir", "长" * 60000),
        "duplicate": args("--seconds", "5", "--seconds", "6", "--headless", "--headless"),
        "screenshot-headless": args("--headless", "--screenshot", "a.png"),
    }


def write(fuzzer, seeds):
    d = os.path.join(HERE, "corpus", fuzzer)
    os.makedirs(d, exist_ok=True)
    for f in os.listdir(d):
        if not f.startswith("finding-"):
            os.remove(os.path.join(d, f))
    for name, text in seeds.items():
        with open(os.path.join(d, name), "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode("utf-8"))


def main():
    write("save_file", save_file_seeds())
    write("auto_save", auto_save_seeds())
    write("prefs", prefs_seeds())
    for fuzzer, name, key in (("asset_player", "player.json", "currentCoin"), ("asset_items", "items.json", "龙蛋"),
                              ("asset_vfx", "vfx.json", "灵魂"), ("asset_lists", "lists.json", "EnemyListSO"),
                              ("sound_list", "MusicAndSoundEffects.json", "soundEffects"),
                              ("girl_talk", "GirlTalk.json", "talk")):
        seeds = asset_seeds(name, key)
        valid = json.loads(seeds["valid-shipped"])
        seeds.update({"asset_vfx": vfx_slot_seeds, "asset_lists": lists_slot_seeds}.get(fuzzer, lambda v: {})(valid))
        write(fuzzer, seeds)
    write("script", script_seeds())
    write("options", options_seeds())


if __name__ == "__main__":
    main()
