#!/usr/bin/env python3
"""Writes a --script of random play: the stick held in random directions, let go, the five action
buttons pressed, buttons tapped and the dialog answered, at random moments, for as long as asked.

    tests/tools/random_walk.py SEED SECONDS [out-file]

The same seed writes the same script. Over a long run the girl covers the whole meadow again and
again, walks into its edges, flies home from wherever she is, is caught and comes back, and goes in
and out of the home; the soak plays these (WALK=50000 scripts/soak.sh).
"""
import random
import sys

BUTTONS = ["攻击1", "观察", "放下", "挖掘", "回家"]
# Half of the taps are the ways back: "Canvas/回家" from the capture scenes (at the stump it leads
# into the home) and "Canvas/出门" out of the home; the rest the home's and the item panel's
# buttons. The bird of scene "Bird" is tapped ten times in a row.
TAPS = ["Canvas/回家", "Canvas/出门", "信息窗口/关闭", "Canvas/睡觉", "拿走", "吃掉", "种下", "放置", "关闭"]
BIRD = "大鸟/click"


def actions(seed, seconds):
    r = random.Random(seed)
    t = 1.0
    while t < seconds:
        k = r.random()
        if k < 0.45:
            yield f"{t:.2f} stick {r.uniform(-1, 1):.3f} {r.uniform(-1, 1):.3f}"
        elif k < 0.55:
            yield f"{t:.2f} release"
        elif k < 0.85:
            yield f"{t:.2f} press {r.choice(BUTTONS)}"
        elif k < 0.93:
            yield f"{t:.2f} tap {r.choice(TAPS[:2]) if r.random() < 0.5 else r.choice(TAPS)}"
        elif k < 0.95:
            for i in range(10):
                yield f"{t + 0.3 * i:.2f} tap {BIRD}"
            t += 3.0
        else:
            yield f"{t:.2f} answer {r.choice(['yes', 'no'])}"
        t += r.uniform(0.2, 6.0)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    lines = "\n".join(actions(int(sys.argv[1]), float(sys.argv[2]))) + "\n"
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write(lines)
    else:
        sys.stdout.write(lines)


if __name__ == "__main__":
    main()
