#!/usr/bin/env bash
# The whole-cycle playthrough (examples/whole_cycle) run many times back to back under
# AddressSanitizer and UndefinedBehaviorSanitizer, each run checked and its peak memory reported;
# or, with WALK, long random play (tests/tools/random_walk.py) instead.
# Not part of CI: 100 runs take about 3 hours (one run is about 110 s in the sanitizer build).
#
#   scripts/soak.sh [runs] [game]      # runs: 100 by default; game: build-sanitize/game, built if missing
#   JOBS=4 scripts/soak.sh             # several runs at a time (each still reports its own peak);
#                                      # JOBS also sets the build's parallelism (all cores by default)
#   WALK=50000 scripts/soak.sh 4 build/game   # random play of 50 000 s of game time per run
#
# Prints one line per run (number, status, wall seconds, peak resident memory in MiB) and a summary;
# exits 1 if any run failed: a non-zero status, a sanitizer report, a lost night, no ending, no
# reset to day 1 or no new cycle (its first night won, its day 2 last). The logs of a failed run are
# kept in the directory it names.
#
# With WALK, run n plays the random script of seed n with --seed n, twice: its first 1 000 s, then
# all of it; the line gives the peak resident memory of both (memory that stays flat over the run
# has them alike). A run fails on a non-zero status, a sanitizer report or anything that fell below
# the world. The data directories lie in /dev/shm where it exists: the saves are not what is measured.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
game=${2:-build-sanitize/game}
jobs=${JOBS:-1}
walk=${WALK:-}
if [ "$game" = build-sanitize/game ] && [ ! -x "$game" ]; then
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize --target game -j"${JOBS:-$(nproc)}"
fi
out=$(mktemp -d)
if [ -n "$walk" ]; then
  echo "soak: $runs random walks of $walk s with $game, $jobs at a time; logs in $out"
else
  echo "soak: $runs runs of examples/whole_cycle with $game, $jobs at a time; logs in $out"
fi

# measure <dir> <command...>: runs the command with its output in <dir>/out and <dir>/err and writes
# "<status> <wall seconds> <peak MiB>" to <dir>/usage, the child's own resource use (read with wait4).
measure() {
  python3 - "$@" <<'PY'
import os, sys, time
dir, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(os.open(os.path.join(dir, "out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC), 1)
    os.dup2(os.open(os.path.join(dir, "err"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC), 2)
    os.execvp(cmd[0], cmd)
_, status, usage = os.wait4(pid, 0)
with open(os.path.join(dir, "usage"), "w") as f:
    f.write(f"{os.waitstatus_to_exitcode(status)} {time.monotonic() - start:.1f} {usage.ru_maxrss / 1024:.1f}\n")
PY
}

# One run of the cycle, then the checks on its events and stderr. Prints "<n> ok|FAIL <seconds> <MiB>".
one() {
  local n=$1 dir="$out/$1"
  mkdir -p "$dir/d"
  cp examples/whole_cycle/SaveFile.json examples/whole_cycle/SaveFileAudo.json "$dir/d/"
  measure "$dir" "$game" --headless --seed 3 --assets game/Assets --data-dir "$dir/d" \
    --script examples/whole_cycle/cycle.txt --events
  read -r code secs mib <"$dir/usage"
  local ok=ok
  [ "$code" -eq 0 ] || ok=FAIL
  grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$dir/err" && ok=FAIL
  grep -q ' banner 守护失败！$' "$dir/out" && ok=FAIL
  grep -q ' banner 有事发生？？？$' "$dir/out" || ok=FAIL
  [ "$(grep -c ' battle 结束战斗$' "$dir/out")" -eq 13 ] || ok=FAIL
  [ "$(grep ' day ' "$dir/out" | tail -2 | cut -d' ' -f3 | tr '\n' ' ')" = "1 2 " ] || ok=FAIL
  [ "$ok" = ok ] && rm -rf "$dir"
  echo "$n $ok $secs $mib"
}

# One random walk: its first 1 000 s, then the whole. Prints "<n> ok|FAIL <seconds> <MiB> <MiB>".
one_walk() {
  local n=$1 dir="$out/$1" data ok=ok secs=0 peaks=() seconds
  mkdir -p "$dir"
  data=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
  python3 tests/tools/random_walk.py "$n" "$walk" "$dir/script.txt"
  for seconds in $((walk < 1000 ? walk : 1000)) "$walk"; do
    rm -rf "${data:?}"/*
    measure "$dir" "$game" --headless --seed "$n" --seconds "$seconds" --assets game/Assets --data-dir "$data" \
      --script "$dir/script.txt"
    read -r code secs mib <"$dir/usage"
    peaks+=("$mib")
    [ "$code" -eq 0 ] || ok=FAIL
    grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$dir/err" && ok=FAIL
    grep -q '掉到了世界之下' "$dir/err" && ok=FAIL
  done
  rm -rf "$data"
  [ "$ok" = ok ] && rm -rf "$dir"
  echo "$n $ok $secs ${peaks[0]} ${peaks[1]}"
}
export -f measure one one_walk
export out game walk

if [ -n "$walk" ]; then
  seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one_walk {}' | tee "$out/runs.txt"
  sort -k1 -n "$out/runs.txt" | awk -v runs="$runs" '
    { n++; if ($2 != "ok") bad++; first[n] = $4; last[n] = $5; d = $5 - $4; if (n == 1 || d > grow) grow = d }
    END {
      printf "soak: %d of %d walks ok; peak memory at 1000 s %.1f-%.1f MiB, at the end %.1f-%.1f MiB; most growth %.1f MiB\n",
        n - bad, runs, min(first), max(first), min(last), max(last), grow
      exit bad > 0 || n != runs
    }
    function min(a,  k, m) { m = ""; for (k in a) if (m == "" || a[k] < m) m = a[k]; return m }
    function max(a,  k, m) { m = ""; for (k in a) if (m == "" || a[k] > m) m = a[k]; return m }'
  exit
fi

seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}' | tee "$out/runs.txt"
sort -k4 -n "$out/runs.txt" | awk -v runs="$runs" '
  { n++; if ($2 != "ok") bad++; mem[n] = $4; sum += $4 }
  END {
    printf "soak: %d of %d runs ok; peak memory per run %.1f MiB min, %.1f median, %.1f max (mean %.1f)\n",
      n - bad, runs, mem[1], mem[int((n + 1) / 2)], mem[n], sum / n
    exit bad > 0 || n != runs
  }'
