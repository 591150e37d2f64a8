#!/usr/bin/env bash
# Builds and runs the benchmarks, then writes their figures into docs/performance.md (between its
# "bench.sh" markers), with the date, the commit, the machine's core count and its load before and
# after the run. Every figure of the page comes from this one run: the engine's frame set against the
# hand-written loop measured beside it, the game's frames, the window's frame, the whole cycle in the
# benchmark and as the program, and the instructions of the cycle's first 300 s under callgrind.
#
#   scripts/bench.sh                 # build-bench/ (the bench preset), all of it
#   REPS=10 scripts/bench.sh         # repetitions of each benchmark (5 by default; the window's 10)
#   JOBS=6 scripts/bench.sh          # the build's parallelism (all cores by default)
#
# Run it on a quiet machine if you can: the load it records says how quiet it was. The raw results
# are kept in build-bench/bench-results/. Needs xvfb-run for the window's frame and valgrind for the
# instruction count; without them those rows are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-bench
reps=${REPS:-5}
cycles=${CYCLES:-5}
out=$dir/bench-results
page=docs/performance.md

cmake --preset bench >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}" --target benchmarks window_benchmarks game
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.txt

load() { cut -d' ' -f1-3 /proc/loadavg; }
{
  echo "date $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "commit $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . ':!docs' || echo ' (with changes)')"
  echo "cores $(nproc)"
  echo "cpu $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "load_before $(load)"
} >"$out/machine.txt"

# The whole cycle in a process of its own: its peak heap and peak resident memory are the process's.
echo "bench: the benchmarks, $reps repetitions each"
for part in benchmarks:-BM_WholeCycle whole-cycle:BM_WholeCycle; do
  "$dir/bench/benchmarks" --benchmark_filter="${part#*:}" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/${part%%:*}.json" \
    --benchmark_out_format=json >/dev/null
done

if command -v xvfb-run >/dev/null 2>&1; then
  echo "bench: the window's frame under xvfb-run"
  xvfb-run -a -s "-screen 0 1280x720x24" "$dir/bench/window_benchmarks" \
    --benchmark_repetitions="${REPS:-10}" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/window.json" --benchmark_out_format=json >/dev/null
fi

# The whole cycle as the program plays it: wall seconds and peak resident memory of each run (read
# with wait4), its data directory in memory where /dev/shm exists.
echo "bench: the program through the whole cycle, $cycles runs"
for ((n = 1; n <= cycles; ++n)); do
  data=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
  cp examples/whole_cycle/SaveFile*.json "$data/"
  python3 - "$dir/game" "$data" >>"$out/program.txt" <<'PY'
import os, sys, time
game, data = sys.argv[1], sys.argv[2]
cmd = [game, "--headless", "--seed", "3", "--data-dir", data, "--script", "examples/whole_cycle/cycle.txt"]
start = time.monotonic()
pid = os.fork()
if pid == 0:
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, 1)
    os.dup2(null, 2)
    os.execv(game, cmd)
_, status, usage = os.wait4(pid, 0)
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(f"bench: the cycle run failed with status {os.waitstatus_to_exitcode(status)}")
print(f"{time.monotonic() - start:.4f} {usage.ru_maxrss / 1024:.2f}")
PY
  rm -rf "$data"
done

if command -v valgrind >/dev/null 2>&1; then
  echo "bench: the cycle's first 300 s under callgrind"
  data=$(mktemp -d)
  cp examples/whole_cycle/SaveFile*.json "$data/"
  valgrind --tool=callgrind --callgrind-out-file="$data/callgrind.out" "$dir/game" --headless --seed 3 \
    --seconds 300 --data-dir "$data" --script examples/whole_cycle/cycle.txt >/dev/null 2>&1
  {
    grep '^summary:' "$data/callgrind.out" | cut -d' ' -f2
    callgrind_annotate --inclusive=yes "$data/callgrind.out" 2>/dev/null |
      awk '/PhysicsWorld::Step\(float\)/ && !found { found = 1; gsub(",", "", $1); print $1 }'
  } >"$out/callgrind.txt"
  rm -rf "$data"
fi
echo "load_after $(load)" >>"$out/machine.txt"

# The figures: each row what is measured, the median, the spread and what it is set against.
python3 - "$out" "$page" "$reps" <<'PY'
import json, os, re, statistics, sys

out, page, reps = sys.argv[1], sys.argv[2], int(sys.argv[3])
UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate":
            runs.setdefault(b["run_name"], {})[b["aggregate_name"]] = b
    return runs


runs = {**load("benchmarks.json"), **load("whole-cycle.json"), **load("window.json")}
machine = dict(line.rstrip("\n").split(" ", 1) for line in open(os.path.join(out, "machine.txt")))


def num(x):
    """Three significant figures, thousands apart by a space."""
    if x == 0:
        return "0"
    digits = max(0, 2 - int(f"{abs(x):e}".split("e")[1]))
    return f"{x:,.{digits}f}".replace(",", " ")


def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{num(seconds / scale)} {unit}"
    return f"{num(seconds / 1e-9)} ns"


def get(run, metric, aggregate="median"):
    b = runs[run][aggregate]
    if metric in ("cpu", "real"):
        return b[metric + "_time"] * (1.0 if aggregate == "cv" else UNIT[b["time_unit"]])
    return b[metric]


def cv(run, metric):
    return f"cv {100 * get(run, metric, 'cv'):.1f} %"


def rows_of(section):
    lines = ["| what | median | spread | against |", "| --- | --- | --- | --- |"]
    for what, run, metric, show, against in section:
        if run not in runs:
            continue
        value = get(run, metric)
        shown = show(value) if callable(show) else duration(value)
        text = against(run, metric) if callable(against) else against
        lines.append(f"| {what} (`{run}`) | {shown} | {cv(run, metric)} | {text} |")
    return lines


def per_object(value):
    return f"{num(value * 1e9)} ns/object"


def against_loop(target):
    def text(run, metric):
        loop = run.replace("BM_FrameWithObjects", "BM_HandWrittenLoop")
        if loop not in runs:
            return f"target ≤ {target} ns/object"
        frame, hand = get(run, "ns_per_object"), get(loop, "ns_per_object")
        met = "met" if frame * 1e9 <= target else "not met"
        return (f"the hand-written loop in the same run {per_object(hand)} ({cv(loop, 'ns_per_object')}): "
                f"{num(frame / hand)}×; target ≤ {target} ns/object: {met}")
    return text


def within(limit_seconds, words):
    def text(run, metric):
        return f"{words}: " + ("met" if get(run, metric) <= limit_seconds else "not met")
    return text


sections = [
    ("The engine's frame", [
        ("a frame of 100 objects", "BM_FrameWithObjects/100", "ns_per_object", per_object, against_loop(12)),
        ("a frame of 1 000 objects", "BM_FrameWithObjects/1000", "ns_per_object", per_object, against_loop(12)),
        ("a frame of 10 000 objects", "BM_FrameWithObjects/10000", "ns_per_object", per_object, against_loop(10)),
        ("a frame with 100 delayed calls waiting", "BM_FrameWithWaitingTasks/100", "cpu", None, ""),
        ("a frame with 1 000 delayed calls waiting", "BM_FrameWithWaitingTasks/1000", "cpu", None, ""),
        ("100 delayed calls scheduled and run the next frame", "BM_ScheduleAndRunNextFrame", "cpu", None, ""),
        ("a frame of 10 particle systems of 100 live particles", "BM_ParticleSystems/10", "cpu", None, ""),
        ("the same with 100 systems", "BM_ParticleSystems/100", "cpu", None, ""),
        ("a frame of 100 animators with an event each", "BM_Animators/100", "cpu", None, ""),
        ("the same with 1 000 animators", "BM_Animators/1000", "cpu", None, ""),
    ]),
    ("The engine's facilities", [
        ("one key saved into a save file of 200 keys, wall time", "BM_SaveOneKeyInto200KeyFile/repeats:5", "real",
         None, within(2e-3, "< 2 ms (two syncs to the disk; the disk's other writers count)")),
        ("the same save, CPU time", "BM_SaveOneKeyInto200KeyFile/repeats:5", "cpu", None, ""),
        ("10 000 running tweens advanced one frame", "BM_Advance10000Tweens/repeats:5", "cpu", None,
         within(1e-3, "< 1 ms")),
        ("one physics fixed step, 1 000 static colliders and 100 moving bodies", "BM_PhysicsFixedStep", "cpu",
         None, within(1e-3, "< 1 ms")),
        ("one ray cast on that field, unbounded, level", "BM_PhysicsRaycast/down:0", "cpu", None,
         within(5e-6, "< 5 µs")),
        ("one ray cast on that field, straight down", "BM_PhysicsRaycast/down:1", "cpu", None,
         within(5e-6, "< 5 µs")),
        ("one sphere overlap of radius 2.5 on that field", "BM_PhysicsOverlapSphere", "cpu", None,
         within(5e-6, "< 5 µs")),
        ("one ray cast right after a transform moved, poses checked again", "BM_PhysicsRaycastAfterAMove", "cpu",
         None, ""),
        ("a resource-cache load served from the cache", "BM_CacheHit", "cpu", None, within(1e-6, "< 1 µs")),
        ("a resource-cache load of a new path into a full cache of 100", "BM_CacheMissIntoFullCache", "cpu", None,
         within(1e-5, "< 10 µs")),
        ("a world-pose query at the end of a chain of 2", "BM_PoseQueriesAtChainEnd/2", "ns_per_query",
         duration, ""),
        ("the same at the end of a chain of 16", "BM_PoseQueriesAtChainEnd/16", "ns_per_query", duration, ""),
        ("the same at the end of a chain of 200", "BM_PoseQueriesAtChainEnd/200", "ns_per_query", duration, ""),
    ]),
    ("Saves and start-up", [
        ("a load of 200 saved objects of each of 30 templates and its first second of play",
         "BM_StartFromEveryTemplate/iterations:3/real_time", "real", None, within(1.0, "under a second")),
        ("a load of a chain of 200 saved apples, each under the one before, and its first second",
         "BM_StartFromChain/iterations:3/real_time", "real", None, within(1.0, "under a second")),
    ]),
    ("Frames of the game", [
        ("the day-12 night's wave alone", "BM_Day12WaveFrame", "cpu", None, within(50e-6, "≤ 50 µs")),
        ("scene \"Main\" in the day-12 night, the field full", "BM_Day12NightFrame", "cpu", None,
         within(50e-6, "≤ 50 µs")),
        ("scene \"Main\" under the dragons' fire", "BM_DragonsFiringFrame", "cpu", None, within(100e-6, "≤ 100 µs")),
        ("scene \"Main\" in battle without pet birds", "BM_PetBirdsBattleFrame/0", "cpu", None,
         within(100e-6, "≤ 100 µs")),
        ("the same with five pet birds", "BM_PetBirdsBattleFrame/5", "cpu", None, within(100e-6, "≤ 100 µs")),
        ("20 souls taken from the effect pool and given back, then one frame", "BM_SoulSpawnAndRelease", "cpu",
         None, ""),
        ("six messages through a warm feed, then the 180 frames until they have left", "BM_FeedBurst", "cpu",
         None, ""),
        ("the world's streaming passes, a frame at 60 fps", "BM_WorldStreamingPasses/min_time:2.000", "cpu", None,
         within(20e-6, "≤ 20 µs")),
        ("a whole frame of that world", "BM_WorldStreamingFrame/min_time:2.000", "cpu", None, ""),
        ("the girl walking with the stick held through 1 000 static colliders", "BM_PlayerWalkFrame", "cpu",
         None, within(20e-6, "≤ 20 µs")),
        ("10 contacts already looked up by the girl's bump detection", "BM_BumpContacts/10", "cpu",
         lambda v: f"{duration(v)}: {duration(v / 10)} a contact", ""),
        ("1 000 such contacts", "BM_BumpContacts/1000", "cpu",
         lambda v: f"{duration(v)}: {duration(v / 1000)} a contact", ""),
        ("a frame in the 1280x720 window, main thread", "BM_WindowNightFrame/min_time:3.000", "main_thread_ms",
         lambda v: f"{num(v)} ms", lambda run, metric: f"{num(get(run, 'shapes'))} shapes a frame; "
         "≤ 6.7 ms (40 % of a 60-fps frame): " + ("met" if get(run, metric) <= 6.7 else "not met")),
        ("the same, frames a second (wall time)", "BM_WindowNightFrame/min_time:3.000", "fps",
         lambda v: f"{num(v)} frames a second", lambda run, metric: "≥ 60 frames a second: "
         + ("met" if get(run, metric) >= 60 else "not met")),
    ]),
]

cycle_run = "BM_WholeCycle/iterations:3/real_time"
cycle = []
if cycle_run in runs:
    game_s, frames = get(cycle_run, "game_s"), get(cycle_run, "frames")
    wall = get(cycle_run, "real")
    cycle += [
        "| what | median | spread | against |", "| --- | --- | --- | --- |",
        f"| the benchmark: wall time a cycle (`{cycle_run}`) | {duration(wall)} | {cv(cycle_run, 'real')} | "
        f"5 000× real time would be {duration(game_s / 5000)} |",
        f"| its speed | {num(get(cycle_run, 'x_realtime'))}× real time | {cv(cycle_run, 'x_realtime')} | "
        "≥ 5 000× real time: " + ("met" if get(cycle_run, "x_realtime") >= 5000 else "not met") + " |",
        f"| its time a frame | {duration(wall / frames)} | | {duration(1 / 60 / 5000)} at 5 000× |",
        f"| heap allocations a frame | {num(get(cycle_run, 'allocs_per_frame'))} | "
        f"{cv(cycle_run, 'allocs_per_frame')} | |",
        f"| peak heap | {num(get(cycle_run, 'peak_heap_MiB'))} MiB | {cv(cycle_run, 'peak_heap_MiB')} | |",
        f"| peak resident memory of the benchmark process | {num(get(cycle_run, 'peak_rss_MiB'))} MiB | "
        f"{cv(cycle_run, 'peak_rss_MiB')} | |",
    ]
    program = os.path.join(out, "program.txt")
    if os.path.exists(program):
        walls, rss = zip(*((float(a), float(b)) for a, b in (line.split() for line in open(program))))
        spread = f"{duration(min(walls))}–{duration(max(walls))} ({len(walls)} runs)"
        cycle += [
            f"| the program (`examples/whole_cycle`, {len(walls)} runs): wall time | "
            f"{duration(statistics.median(walls))} | {spread} | |",
            f"| its speed | {num(game_s / statistics.median(walls))}× real time | "
            f"{num(game_s / max(walls))}–{num(game_s / min(walls))}× | ≥ 5 000× real time: "
            + ("met" if game_s / statistics.median(walls) >= 5000 else "not met") + " |",
            f"| its peak resident memory | {num(statistics.median(rss))} MiB | {num(min(rss))}–{num(max(rss))} MiB | |",
        ]
    counted = os.path.join(out, "callgrind.txt")
    counts = open(counted).read().split() if os.path.exists(counted) else []
    if counts:
        instructions = int(counts[0])
        cycle.append(f"| instructions over the cycle's first 300 s, the program under callgrind | "
                     f"{num(instructions / 1e9)} G | one run | |")
        if len(counts) > 1:
            cycle.append(f"| of which the physics step (`PhysicsWorld::Step`, with what it calls) | "
                         f"{num(int(counts[1]) / 1e9)} G: {100 * int(counts[1]) / instructions:.0f} % | one run | |")
    cycle.append("")
    seconds, count = f"{game_s:,.2f}".replace(",", " "), f"{int(frames):,}".replace(",", " ")
    cycle.append(f"The cycle is {seconds} s of game time, {count} frames.")

before, after = machine["load_before"].split(), machine["load_after"].split()
body = [
    "<!-- Written by scripts/bench.sh from one run; run it again rather than editing the figures. -->",
    "",
    f"Measured {machine['date']} at commit {machine['commit']}, on a machine of {machine['cores']} cores "
    f"({machine['cpu']}) with a load average of {before[0]} before the run and {after[0]} after it "
    f"(over 1, 5 and 15 minutes: {' / '.join(before)} and {' / '.join(after)}). `build-bench/bench/benchmarks` "
    f"(RelWithDebInfo): the median of {reps} repetitions, their spread as the coefficient of variation (cv); "
    "the window's frame under `xvfb-run` (Mesa's software renderer).",
]
for title, section in sections:
    body += ["", f"### {title}", ""] + rows_of(section)
if cycle:
    body += ["", "### The whole cycle", ""] + cycle
body.append("<!-- End of what scripts/bench.sh writes. -->")

text = open(page).read()
begin, end = "<!-- Written by scripts/bench.sh", "<!-- End of what scripts/bench.sh writes. -->"
if begin not in text or end not in text:
    sys.exit(f"bench: {page} has no markers to write between")
head, rest = text.split(begin, 1)
tail = rest.split(end, 1)[1]
open(page, "w").write(head + "\n".join(body) + tail)
PY
echo "bench: wrote $page ($(grep load_ "$out/machine.txt" | tr '\n' ' '))"
