# The recorded runs of the program, sourced by record.sh (which writes their logs here) and by the
# end-to-end test tests/e2e/golden_runs.sh (which runs them again and compares byte for byte).
#
# Each run: <name> <seed> <seconds> <script> [saved-data folder], paths from the repository's root.
# A run starts from a fresh data directory, with the saved data's files copied in when given.
golden_runs=(
  "night-s3 3 300 examples/win-first-night.txt"
  "night-s5 5 300 examples/win-first-night.txt"
  "night-s11 11 300 examples/win-first-night.txt"
  "wall-s3 3 240 examples/build-a-wall.txt"
  "wall-s5 5 240 examples/build-a-wall.txt"
  "wall-s11 11 240 examples/build-a-wall.txt"
  "caught-s3 3 200 examples/caught-and-back.txt"
  "caught-s5 5 200 examples/caught-and-back.txt"
  "caught-s11 11 200 examples/caught-and-back.txt"
  "dragons-s3 3 200 examples/dragons_home/night.txt examples/dragons_home"
  "dragons-s5 5 200 examples/dragons_home/night.txt examples/dragons_home"
  "dragons-s11 11 200 examples/dragons_home/night.txt examples/dragons_home"
  "cycle-s7 7 1300 examples/whole_cycle/cycle.txt examples/whole_cycle"
)

# golden_run <game> <root> <out-dir> <name> <seed> <seconds> <script> [saved]: runs one, leaving
# <out-dir>/<name>.events (the events, stdout) and <out-dir>/<name>.dump.json (the dump).
golden_run() {
  local game=$1 root=$2 out=$3 name=$4 seed=$5 seconds=$6 script=$7 saved=${8:-}
  local data="$out/$name.data"
  rm -rf "$data"
  mkdir -p "$data"
  if [ -n "$saved" ]; then
    cp "$root/$saved"/*.json "$data/"
  fi
  "$game" --headless --seed "$seed" --seconds "$seconds" --data-dir "$data" --script "$root/$script" \
    --events --dump "$out/$name.dump.json" >"$out/$name.events" 2>"$out/$name.err"
  local rc=$?
  rm -rf "$data"
  return $rc
}

# golden_run_all <game> <root> <out-dir>: runs every one side by side; prints "<name>: <reason>"
# for each that failed and returns 1 if any did.
golden_run_all() {
  local game=$1 root=$2 out=$3 run name pids=() status=0 i=0
  for run in "${golden_runs[@]}"; do
    # shellcheck disable=SC2086
    golden_run "$game" "$root" "$out" $run &
    pids+=($!)
  done
  for run in "${golden_runs[@]}"; do
    name=${run%% *}
    if ! wait "${pids[$i]}"; then
      echo "$name: the run failed: $(cat "$out/$name.err")"
      status=1
    fi
    rm -f "$out/$name.err"
    i=$((i + 1))
  done
  return $status
}
