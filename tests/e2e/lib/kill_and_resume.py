"""Kills the game with SIGKILL at random moments on one data directory and checks what it leaves.

    python3 kill_and_resume.py GAME WORKDIR [--kills N] [--seed S]

Each round runs the game on WORKDIR/data with one of the plays below, which pass the save points
(nightfall, the battle, home hits and the defeat, the morning, the go-home trip into "Home" and
back with the auto-save set written at each scene change, the quit), and kills it after a random
time. Then:
  - every data file there is complete JSON holding an object, and no file was moved aside as corrupt;
  - a short run on the same directory resumes what was saved: the day, the home's health and the
    coins in its dump are the saved ones, and no saved value is replaced by a default (its log says
    nothing of unreadable files, defaults or bad values, and every saved key is still there after);
  - that run removed the temporary files the kill left.
The random stream is seeded; the seed is printed first, and --seed replays a failing run. Prints the
figures at the end: kills survived, kills that left a temporary file, the days saved.
"""

import argparse
import glob
import json
import os
import random
import signal
import subprocess
import sys
import time

FILES = ("prefs.json", "SaveFile.json", "SaveFileAudo.json")
# Log lines that would mean a kill cost the player something at the next start.
BAD_LOG = ("unreadable", "moved aside", "the default is used", "does not fit", "is not saved as")

# The plays, each a --script text (empty: none) and its game seconds. The clock goes on from what
# was saved, so every play meets night and morning at other moments from round to round.
ATTACKS = "".join(f"{0.5 + 1.12 * i:.2f} press 攻击1\n" for i in range(120))
PLAYS = {
    # Presses as fast as the attack button allows: day swings, and by night the timing bar and the
    # orb's shots, a night won now and then, its morning and upgrade.
    "fight": (ATTACKS, 140),
    # Nobody defends: the enemies hit the home (each hit saved) and the night may be lost.
    "idle": ("", 140),
    # Into the home stump and out again: the auto-save set and the player data at each change.
    "trip": (
        "0.5 stick 0 1\n1.2 release\n2 tap Canvas/回家\n6 tap 信息窗口/关闭\n11 tap Canvas/出门\n"
        "16 stick 0 1\n16.7 release\n17.5 tap Canvas/回家\n27 tap Canvas/出门\n",
        40,
    ),
}


def fail(seed, round_no, what):
    print(f"FAIL (seed {seed}, round {round_no}): {what}")
    sys.exit(1)


def read_files(data):
    """The data files as parsed JSON objects, or the reason one is not."""
    found = {}
    for name in FILES:
        path = os.path.join(data, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            text = f.read()
        try:
            value = json.loads(text)
        except ValueError as e:
            return None, f"{name} is not complete JSON ({e}): {text[:200]!r}"
        if not isinstance(value, dict):
            return None, f"{name} holds no object: {text[:200]!r}"
        found[name] = value
    return found, None


def saved(files, key, default=None):
    entry = files.get("SaveFile.json", {}).get(key)
    return entry["value"] if isinstance(entry, dict) and "value" in entry else default


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("work")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--max-wait", type=float, default=0.6, help="longest wall time before a kill, seconds")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    print(f"seed {seed}", flush=True)
    rng = random.Random(seed)

    # A game well under way: day 3, coins and a bruised home, so that a value read as its default
    # (day 1, no coins, a full home) shows.
    data = os.path.join(args.work, "data")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "SaveFile.json"), "w", encoding="utf-8") as f:
        json.dump({"SeasonTime_CurrentDay": {"type": "int", "value": 3},
                   "HomeHealth": {"type": "int", "value": 41},
                   "playerData": {"type": "object", "value": {"currentCoin": 250, "currentHunger": 60,
                                                              "playerMaxHunger": 100, "currentAttack": 3,
                                                              "playerSpeed": 12.0}}}, f)
    scripts = {}
    for name, (text, _) in PLAYS.items():
        scripts[name] = os.path.join(args.work, f"{name}.txt")
        with open(scripts[name], "w", encoding="utf-8") as f:
            f.write(text)

    left_tmp = 0
    days = set()
    started = time.monotonic()
    for round_no in range(1, args.kills + 1):
        play = rng.choice(sorted(PLAYS))
        cmd = [args.game, "--headless", "--seed", str(rng.randrange(1 << 31)), "--data-dir", data,
               "--seconds", str(PLAYS[play][1])]
        if PLAYS[play][0]:
            cmd += ["--script", scripts[play]]
        wait = rng.uniform(0.0, args.max_wait)
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            proc.wait(timeout=wait)
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()

        files, why = read_files(data)
        if why:
            fail(seed, round_no, f"after a kill at {wait:.3f} s in '{play}': {why}")
        aside = glob.glob(os.path.join(data, "*.corrupt-*"))
        if aside:
            fail(seed, round_no, f"moved aside: {aside}")
        if glob.glob(os.path.join(data, "*.tmp")):
            left_tmp += 1

        # The next start: the saved day, health and coins come back, nothing is read as a default.
        dump = os.path.join(args.work, "dump.json")
        check = subprocess.run(
            [args.game, "--headless", "--seconds", "0.05", "--seed", "1", "--data-dir", data, "--dump", dump],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)
        if check.returncode != 0:
            fail(seed, round_no, f"the next start failed ({check.returncode}): {check.stderr[-2000:]}")
        bad = [line for line in check.stderr.splitlines() if any(b in line for b in BAD_LOG)]
        if bad:
            fail(seed, round_no, f"the next start read something as lost: {bad[:5]}")
        with open(dump, encoding="utf-8") as f:
            d = json.load(f)
        day = saved(files, "SeasonTime_CurrentDay", 1)
        if d["day"] != day:
            fail(seed, round_no, f"resumed on day {d['day']}, saved day {day}")
        player = saved(files, "playerData", {})
        if "currentCoin" in player and d["coins"] != player["currentCoin"]:
            fail(seed, round_no, f"resumed with {d['coins']} coins, saved {player['currentCoin']}")
        health = saved(files, "HomeHealth")
        if health is not None and health > 0 and d["homeHealth"] != health:
            fail(seed, round_no, f"resumed with home health {d['homeHealth']}, saved {health}")
        after, why = read_files(data)
        if why:
            fail(seed, round_no, f"after the next start: {why}")
        for name, before in files.items():
            lost = set(before) - set(after.get(name, {}))
            if lost:
                fail(seed, round_no, f"{name} lost {sorted(lost)} at the next start")
        tmp = glob.glob(os.path.join(data, "*.tmp"))
        if tmp:
            fail(seed, round_no, f"temporary files not cleaned up at the next start: {tmp}")
        days.add(day)

    elapsed = time.monotonic() - started
    print(f"kills survived: {args.kills} (left a temporary file: {left_tmp}); days saved: {sorted(days)}; "
          f"{elapsed:.0f} s")


if __name__ == "__main__":
    main()
