#!/usr/bin/env bash
# Builds the fuzzers (build-fuzz: clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each from its kept corpus (tests/fuzz/corpus/<fuzzer>) for a bounded time, as many at once
# as JOBS says (all cores by default; JOBS also sets the build's parallelism). A crash, a leak, a sanitizer report, a broken invariant or an input that takes
# longer than 10 s fails the run; the input is kept in build-fuzz/fuzz/<fuzzer>/findings/. Inputs that
# reach new code are kept in build-fuzz/fuzz/<fuzzer>/corpus (not in the repository) and are read
# again by the next run.
#
#   scripts/fuzz.sh [seconds per fuzzer] [fuzzer...]     # CI: 60 s each; all fuzzers by default
#   scripts/fuzz.sh 1800 save_file auto_save             # a longer run of two of them
#
# To replay one finding: build-fuzz/tests/fuzz/fuzz_<fuzzer> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${1:-60}
shift || true
jobs=${JOBS:-$(nproc)}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DSTUMP_FUZZ=ON >/dev/null
cmake --build "$dir" --target fuzzers -j"$jobs"

fuzzers=("$@")
if [ ${#fuzzers[@]} -eq 0 ]; then
  for c in tests/fuzz/corpus/*/; do fuzzers+=("$(basename "$c")"); done
fi

dict_of() {
  case $1 in
    save_file | auto_save | prefs) echo save ;;
    asset_* | sound_list | girl_talk) echo assets ;;
    *) echo "$1" ;;
  esac
}

# Scratch data directories on a memory file system where there is one, removed at the end.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/stump-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local name=$1 out=$dir/fuzz/$1
  mkdir -p "$out/corpus" "$out/findings"
  local extra=()
  # The option parser prints its usage for every refused command line.
  [ "$name" = options ] && extra+=(-close_fd_mask=2)
  local rc=0
  FUZZ_SCRATCH_ROOT=$scratch UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -dict="tests/fuzz/$(dict_of "$name").dict" -artifact_prefix="$out/findings/" \
    "${extra[@]}" "$out/corpus" "tests/fuzz/corpus/$name" >"$out/log" 2>&1 || rc=$?
  echo $rc >"$out/status"
}

echo "fuzzing ${#fuzzers[@]} fuzzers for ${seconds} s each"
for name in "${fuzzers[@]}"; do
  [ -x "$dir/tests/fuzz/fuzz_$name" ] || { echo "no fuzzer $name" >&2; exit 2; }
  rm -f "$dir/fuzz/$name/status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait

failed=0
printf '%-14s %-7s %12s %8s %9s\n' fuzzer result inputs cov corpus
for name in "${fuzzers[@]}"; do
  log=$dir/fuzz/$name/log
  if [ "$(cat "$dir/fuzz/$name/status" 2>/dev/null)" = 0 ]; then result=ok; else result=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2 || true)
  corp=$(find "$dir/fuzz/$name/corpus" "tests/fuzz/corpus/$name" -type f | wc -l)
  printf '%-14s %-7s %12s %8s %9s\n' "$name" "$result" "${runs:-?}" "${cov:-?}" "$corp"
done
if [ $failed -ne 0 ]; then
  for name in "${fuzzers[@]}"; do
    if [ "$(cat "$dir/fuzz/$name/status" 2>/dev/null)" != 0 ]; then
      echo "==== $name: $dir/fuzz/$name/log"
      grep -v -E '^#[0-9]+' "$dir/fuzz/$name/log" | tail -n 60
    fi
  done
  exit 1
fi
