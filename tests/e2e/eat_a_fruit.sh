#!/usr/bin/env bash
# The eating example: a saved apple observed and eaten bite by bite through the item panel's "吃掉"
# and the eat window; hunger rises 13 a bite and the core is put down after the last bite.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# hunger <seconds>: the hunger at that time of a fresh run.
hunger() {
  rm -rf "$tmp/h"
  bash "$here/../../examples/eat_a_fruit/run.sh" "$game" "$tmp/h" "$1" >/dev/null 2>"$tmp/err" ||
    fail "run to $1 s failed: $(cat "$tmp/err")"
  jq -r '.hunger' "$tmp/h/dump.json"
}

bash "$here/../../examples/eat_a_fruit/run.sh" "$game" "$tmp/d" >"$tmp/out" 2>"$tmp/err" ||
  fail "run failed: $(cat "$tmp/err")"
grep -q 'input-missed' "$tmp/out" && fail "a scripted tap missed: $(cat "$tmp/out")"
# Four mouth openings: three bites, and the fourth finds nothing left and puts the core down.
[ "$(grep -c ' sound 吃苹果$' "$tmp/out")" -eq 4 ] || fail "not four openings: $(cat "$tmp/out")"
last=$(grep ' sound 吃苹果$' "$tmp/out" | tail -n1 | cut -d' ' -f1)
down=$(grep -m1 ' sound 丢下$' "$tmp/out" | cut -d' ' -f1)
[ "$down" = "$last" ] || fail "the core was not put down at the fourth opening: $(cat "$tmp/out")"
jq -e '.hunger == 78 and .hungerMax == 100 and .meal.food == null and (.hud.hungerBar - 0.78 | fabs) < 1e-6
  and .panel.open == false' "$tmp/d/dump.json" >/dev/null ||
  fail "dump: $(jq -c '{hunger, hungerMax, meal, hud, panel}' "$tmp/d/dump.json")"

# Bite by bite: 40, then 53, 66 and 79.
got="$(hunger 1.4) $(hunger 1.6) $(hunger 2.6) $(hunger 3.6)"
[ "$got" = "40 53 66 79" ] || fail "hunger by the bites: $got"
# While the apple is at her mouth the item panel showed the food's buttons.
rm -rf "$tmp/p"
bash "$here/../../examples/eat_a_fruit/run.sh" "$game" "$tmp/p" 0.8 >/dev/null 2>&1
jq -e '.panel == {"open": true, "item": "苹果", "buttons": ["吃掉", "拿走", "关闭"]}' "$tmp/p/dump.json" >/dev/null ||
  fail "panel: $(jq -c '.panel' "$tmp/p/dump.json")"
echo ok
