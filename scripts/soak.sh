#!/usr/bin/env bash
# The whole-cycle playthrough (examples/whole_cycle) run many times back to back under
# AddressSanitizer and UndefinedBehaviorSanitizer, each run checked and its peak memory reported.
# Not part of CI: 100 runs take about 3 hours (one run is about 110 s in the sanitizer build).
#
#   scripts/soak.sh [runs] [game]      # runs: 100 by default; game: build-sanitize/game, built if missing
#   JOBS=4 scripts/soak.sh             # several runs at a time (each still reports its own peak)
#
# Prints one line per run (number, status, wall seconds, peak resident memory in MiB) and a summary;
# exits 1 if any run failed: a non-zero status, a sanitizer report, a lost night, no ending or no
# reset to day 1. The logs of a failed run are kept in the directory it names.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
game=${2:-build-sanitize/game}
jobs=${JOBS:-1}
if [ "$game" = build-sanitize/game ] && [ ! -x "$game" ]; then
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize --target game
fi
out=$(mktemp -d)
echo "soak: $runs runs of examples/whole_cycle with $game, $jobs at a time; logs in $out"

# One run: the game under a small wrapper that reads the child's own resource use (wait4), then the
# checks on its events and stderr. Prints "<n> ok|FAIL <seconds> <MiB>".
one() {
  local n=$1 dir="$out/$1"
  mkdir -p "$dir/d"
  cp examples/whole_cycle/SaveFile.json examples/whole_cycle/SaveFileAudo.json "$dir/d/"
  python3 - "$dir" "$game" --headless --seed 3 --assets game/Assets --data-dir "$dir/d" \
    --script examples/whole_cycle/cycle.txt \
    --events <<'PY'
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
  read -r code secs mib <"$dir/usage"
  local ok=ok
  [ "$code" -eq 0 ] || ok=FAIL
  grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$dir/err" && ok=FAIL
  grep -q ' banner 守护失败！$' "$dir/out" && ok=FAIL
  grep -q ' banner 有事发生？？？$' "$dir/out" || ok=FAIL
  [ "$(grep -c ' battle 结束战斗$' "$dir/out")" -eq 12 ] || ok=FAIL
  [ "$(grep ' day ' "$dir/out" | tail -1 | cut -d' ' -f3)" = 1 ] || ok=FAIL
  [ "$ok" = ok ] && rm -rf "$dir"
  echo "$n $ok $secs $mib"
}
export -f one
export out game

seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}' | tee "$out/runs.txt"
sort -k4 -n "$out/runs.txt" | awk -v runs="$runs" '
  { n++; if ($2 != "ok") bad++; mem[n] = $4; sum += $4 }
  END {
    printf "soak: %d of %d runs ok; peak memory per run %.1f MiB min, %.1f median, %.1f max (mean %.1f)\n",
      n - bad, runs, mem[1], mem[int((n + 1) / 2)], mem[n], sum / n
    exit bad > 0 || n != runs
  }'
