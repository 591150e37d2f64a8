#!/usr/bin/env bash
# The home and the player data in the dump, and a night battle started from the HUD button.
. "$(dirname "$0")/lib/common.sh"

# A fresh install: the home at 50/50, the player data asset's editor values, nothing carried.
"$game" --headless --seed 3 --seconds 2 --data-dir "$tmp/d" --dump "$tmp/dump.json" >/dev/null 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
for check in '.homeHealth == 50' '.homeMaxHealth == 50' '.coins == 0' '.hunger == 100' '.inventory == []'; do
  jq -e "$check" "$tmp/dump.json" >/dev/null || fail "dump: $check: $(cat "$tmp/dump.json")"
done

# The start-battle button starts the night battle once the clock runs.
printf '3 tap 玩家状态/bg/战斗开始\n' >"$tmp/s.txt"
"$game" --headless --seed 3 --seconds 8 --data-dir "$tmp/d2" --script "$tmp/s.txt" --events >"$tmp/out" 2>"$tmp/err" ||
  fail "battle run failed: $(cat "$tmp/err")"
grep -q ' battle 开始战斗$' "$tmp/out" || fail "no battle start: $(cat "$tmp/out")"
echo "1 passed, 0 failed"
