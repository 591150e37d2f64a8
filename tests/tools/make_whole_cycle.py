#!/usr/bin/env python3
"""Writes examples/whole_cycle/cycle.txt: a --script that plays day 1 to the day-12 ending.

    tests/tools/make_whole_cycle.py build/game [out-file]

The game is deterministic with --seed, so the script is built day by day against the program
itself: each step runs the game on a fresh copy of the prepared save (examples/whole_cycle) up to
the moment it must know, reads the events and the dump (the night's start and end, the girl's
position and speed, the hatched dragon's place, her hunger) and writes the next actions from them.
Actions of a later day never change what happened before them, so the day-by-day build converges.

Day 1 is written out by hand (its walk in the wild is the one seed 3 leaves uncaught). From day 2
on every morning starts with the walk into the stump and a sleep in the home interior, which also
brings her back to the same spot before the stump, facing it; from there she eats an apple of the
prepared save when hunger has room for it (a step nearer the stump first when the apples lie
out of reach), and on day 2 she feeds the dragon hatched from the egg
she planted on day 1 (again on day 7, when the nights have paid enough for it to level up). Every night she presses the attack button as soon as it is free (every
1.12 s) from the battle's start to its end, stopping the timing bar in its critical band. After the
ending the last panel's "重新开始" starts the new cycle: on its day 1 she walks out onto the dig area,
strikes a cell twice, flies home, starts the night from the HUD's start-battle button and fights it
as every night; the script quits on the morning of day 2.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

SEED = 3
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
EXAMPLE = os.path.join(ROOT, "examples", "whole_cycle")

PRESS_EVERY = 1.12   # the attack button locks for 1.1 s
FIRST_PRESS = 0.12   # after the battle's start
STUMP = (0.0, 0.0)   # the home stump, walked into to show the go-home button
APPLE_BITES = 3 * 13  # what one prepared apple gives
APPLES = 5            # prepared before the stump
COIN_SLIDER_END = (838, 290)  # the coin panel's slider, at its right end (1280x720)
FEED_DAYS = (2, 7)    # mornings on which the hatched dragon gets every coin she has

# The new cycle's day 1 after the last panel's button, from the scene's start: out onto the dig area,
# a cell struck twice, the flight home and the night asked for from the HUD.
NEW_CYCLE_DAY1 = [
    (1.0, "stick 0 -1", "she walks again: south onto the dig area"),
    (2.9, "release", ""),
    (3.5, "press 挖掘", "and digs: \"砸\""),
    (5.7, "press 挖掘", ""),
    (7.0, "press 回家", "flown home"),
    (12.0, "tap Canvas/玩家状态/bg/战斗开始", "the start-battle button, back on the HUD"),
]
PANEL_AFTER_ENDING = 14.0  # the last panel shows 14 s into the ending

# Day 1, by hand: out into the wild, three cells dug and their earth blocks taken, the flight
# home, the egg lying before the stump taken, carried east, put down and planted, then the three
# blocks put down west of the stump as walls (last in, first out).
DAY1 = """\
1    stick 0 -1     # south, out of the home area onto the dig area
2.9  release
3.5  press 挖掘     # "砸" for each strike, "砸开" when the cell breaks
5.7  press 挖掘
8.3  press 观察     # the earth block: the item panel shows 拿走
8.5  tap 拿走
9.0  stick 0 -1     # one cell on
9.3  release
9.9  press 挖掘
12.1 press 挖掘
14.3 press 挖掘
16.9 press 观察
17.1 tap 拿走
17.5 stick 0 -1
17.8 release
18.4 press 挖掘
20.6 press 挖掘
22.8 press 挖掘
25.4 press 观察
25.6 tap 拿走       # three blocks on the stack
26.5 press 回家     # up behind the mask, down before the stump 4 s later
31.2 stick 0 -1     # a step towards the egg lying south of the stump
31.35 release
31.8 press 观察
32.1 tap 拿走       # the egg on top of the stack
32.5 stick 1 0      # east
32.8 release
33.5 press 放下     # the egg first (last in, first out)
34.5 press 观察
34.8 tap 种下       # "种下吗？" in the dialog
35.3 answer yes     # "开始孵化我的龙蛋了！"; it hatches 10 s later ("龙出生")
36.0 stick -1 0     # back west past the stump
36.6 release
37.6 press 放下     # the blocks become walls at home
38.1 stick -1 0
38.4 release
39.7 press 放下
40.2 stick -1 0
40.5 release
41.8 press 放下
"""


HEADER = """\
# A whole cycle, day 1 to the day-12 ending and the reset to day 1, written by
# tests/tools/make_whole_cycle.py (run it again after a change of the game's behaviour).
#   examples/whole_cycle/run.sh build/game [data-dir]
# It starts from the prepared save beside it, on day 1: two level-5 dragons north of the stump
# (the orb alone, however well timed, loses the home on night 3, and the later waves need dragons),
# five apples before the stump (one cycle eats about 250 hunger) and a dragon egg lying south of it
# (with two dragons at home digging yields no egg, so the egg to carry and plant is the saved one).
# Day 1 digs three cells, carries the blocks and the egg home, plants the egg and builds three
# walls; every morning she sleeps at home, eats when hunger has room for an apple, and feeds the
# hatched dragon on days 2 and 7; every night she stops the timing bar as soon as the button is
# free. After the ending the last panel's "重新开始" starts the new cycle, whose day 1 she walks,
# digs and fights through. Only the walks in the wild depend on the seed's catchers: seed 3 meets none.
"""


def run(game, script_text, seconds, dump=False):
    """Runs the game on a fresh copy of the prepared save; returns (events, dump or None)."""
    work = tempfile.mkdtemp(prefix="whole-cycle-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        data = os.path.join(work, "d")
        os.makedirs(data)
        for name in ("SaveFile.json", "SaveFileAudo.json"):
            shutil.copy(os.path.join(EXAMPLE, name), data)
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write(script_text)
        cmd = [game, "--headless", "--seed", str(SEED), "--seconds", f"{seconds:.2f}", "--data-dir", data,
               "--script", script, "--events"]
        if dump:
            cmd += ["--dump", os.path.join(work, "dump.json")]
        out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
        events = []
        for line in out.splitlines():
            parts = line.split(" ", 2) + ["", ""]
            try:
                events.append((float(parts[0]), parts[1], parts[2]))
            except ValueError:
                pass
        d = json.load(open(os.path.join(work, "dump.json"))) if dump else None
        return events, d
    finally:
        shutil.rmtree(work)


class Script:
    def __init__(self):
        self.lines = [DAY1]

    def add(self, t, action, note=""):
        self.lines.append(f"{t:.2f} {action}" + (f"  # {note}" if note else "") + "\n")

    def comment(self, text):
        self.lines.append(f"# {text}\n")

    def text(self):
        return "".join(self.lines)


def walk(script, t, frm, to, speed, stop_short):
    """A straight walk from `frm` towards `to`, ending `stop_short` metres before it; returns its end."""
    dx, dz = to[0] - frm[0], to[1] - frm[1]
    dist = math.hypot(dx, dz)
    seconds = max(0.05, (dist - stop_short) / speed)
    script.add(t, f"stick {dx / dist:.3f} {dz / dist:.3f}")
    script.add(t + seconds, "release")
    return t + seconds


def night(game, script, day, after):
    """Presses through night `day` (the first battle after `after`); returns the battle's end."""
    probe = Script()
    probe.lines = list(script.lines)
    events, _ = run(game, probe.text(), after + 200)
    start = next(t for t, k, p in events if t > after and (k, p) == ("battle", "开始战斗"))
    # Presses for up to 90 s; the run shows where the battle ended, the presses after it are dropped.
    presses = [start + FIRST_PRESS + i * PRESS_EVERY for i in range(int(90 / PRESS_EVERY))]
    for t in presses:
        probe.add(t, "press 攻击1")
    events, _ = run(game, probe.text(), start + 100)
    end = next(t for t, k, p in events if t > start and (k, p) == ("battle", "结束战斗"))
    lost = any(t > start and k == "banner" and p == "守护失败！" for t, k, p in events)
    if lost:
        sys.exit(f"night {day} lost at {end:.2f}")
    script.comment(f"Night {day}: the battle starts at {start:.2f}; a press as soon as the button is free.")
    for t in presses:
        if t < end:
            script.add(t, "press 攻击1")
    return start, end


def morning(game, script, day, after):
    """Actions of the morning of `day` (from 2 on): the sleep, maybe an apple, on day 2 the feeding."""
    events, d = run(game, script.text(), after + 3, dump=True)
    m = next(t for t, k, p in events if t > after and k == "day" and p.startswith(f"{day} "))
    t = m + (6.0 if day == 2 else 1.5)  # the bed comes 5 s into day 2
    events, d = run(game, script.text(), t, dump=True)
    pos = (d["player"]["position"][0], d["player"]["position"][2])
    speed = d["player"]["moveSpeed"]
    script.comment(f"Day {day} from {m:.2f}: into the stump, the go-home button, to bed and back out.")
    t = walk(script, t, pos, STUMP, speed, 0.0) + 0.4
    script.add(t, "tap Canvas/回家", "the home interior behind the mask")
    t += 5.5
    if day == 2:
        script.add(t, "tap 信息窗口/关闭", "the first visit's window")
        t += 0.5
    script.add(t, "tap Canvas/睡觉", "the bar fills for 5 s")
    script.add(t + 6.0, "tap Canvas/睡觉", "she gets up")
    script.add(t + 7.0, "tap Canvas/出门", "scene Main again, before the stump")
    t += 11.0
    return t


def eat(script, t, note):
    script.add(t, "press 观察", note)
    script.add(t + 0.5, "tap 吃掉")
    for i in range(7):
        script.add(t + 1.0 + 0.5 * i, "tap 吃/嘴", "every other tap a bite" if i == 0 else "")
    return t + 5.0


def eat_in_reach(game, script, t, note, speed):
    """An apple eaten from where she stands, or after a step towards the stump when her walks into
    it have pushed the apples out of the observe search's reach; returns the end."""
    for step in (0.0, 0.5, 1.0, 1.5, 2.0):
        probe = Script()
        probe.lines = list(script.lines)
        start = t
        if step > 0:
            probe.add(t, "stick 0 1", f"a step of {step:.1f} m towards the stump, to the apples")
            probe.add(t + step / speed, "release")
            start = t + step / speed + 0.5
        end = eat(probe, start, note)
        events, _ = run(game, probe.text(), end + 0.5)
        missed = any(et >= t and k == "input-missed" for et, k, p in events)
        if not missed and any(et >= t and k == "sound" and p == "吃苹果" for et, k, p in events):
            script.lines = probe.lines
            return end
    sys.exit(f"no apple in reach at {t:.2f}")


def main():
    game = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(EXAMPLE, "cycle.txt")
    script = Script()
    start, end = night(game, script, 1, 0.0)
    apples = APPLES
    for day in range(2, 13):
        t = morning(game, script, day, end)
        events, d = run(game, script.text(), t, dump=True)
        if d["scene"] != "Main":
            sys.exit(f"day {day}: not back in Main at {t:.2f}: {d['scene']}")
        if d["hunger"] <= d["hungerMax"] - APPLE_BITES and apples > 0:
            t = eat_in_reach(game, script, t, f"hunger {d['hunger']}: an apple before the stump",
                             d["player"]["moveSpeed"])
            apples -= 1
        if day in FEED_DAYS:
            dragon = min(d["dragons"], key=lambda x: x["level"])
            target = (dragon["position"][0], dragon["position"][2])
            pos = (d["player"]["position"][0], d["player"]["position"][2])
            script.comment(f"The dragon hatched from the egg, at level {dragon['level']}: fed {d['coins']} coins.")
            t = walk(script, t, pos, target, d["player"]["moveSpeed"], 3.0) + 0.3
            script.add(t, "press 观察", "the dragon: 拿走, 升级, 放置, 关闭")
            script.add(t + 0.4, "tap 升级", "the coin panel")
            script.add(t + 0.8, f"click {COIN_SLIDER_END[0]} {COIN_SLIDER_END[1]}", "the slider to its end")
            script.add(t + 1.2, "tap 输入金币UI/确定", "every coin fed")
            script.add(t + 1.6, "tap 输入金币UI/返回")
        start, end = night(game, script, day, t)
    end = new_cycle(game, script, end)
    script.add(end + 5, "quit")
    header = HEADER
    with open(out, "w") as f:
        f.write(header + script.text())
    print(f"wrote {out}: quit at {end + 5:.2f}")


def new_cycle(game, script, end):
    """The ending after night 12, the last panel's new-cycle button and the new cycle's first night;
    returns that night's end."""
    events, _ = run(game, script.text(), end + 40)
    ending = next(t for t, k, p in events if t >= end and (k, p) == ("banner", "有事发生？？？"))
    script.comment("The ending: the bulldozer, the calendar back at day 1, the last panel and its way on.")
    tap = ending + PANEL_AFTER_ENDING + 1.0
    script.add(tap, "tap 最后结束/重新开始", "scene Main again, from the day-1 save")
    events, _ = run(game, script.text(), tap + 10)
    start = next(t for t, k, p in events if t > tap and (k, p) == ("scene", "Main"))
    script.comment(f"The new cycle's day 1 from {start:.2f}.")
    for at, action, note in NEW_CYCLE_DAY1:
        script.add(start + at, action, note)
    _, end = night(game, script, 1, start + NEW_CYCLE_DAY1[-1][0])
    return end


if __name__ == "__main__":
    main()
