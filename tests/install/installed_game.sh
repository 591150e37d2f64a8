#!/usr/bin/env bash
# The installed program: `cmake --install` puts the program and its assets into a prefix, and the
# program run from there (the prefix moved elsewhere, so nothing can point back to the build or the
# source tree) reads the installed assets: the girl's first line is the one of the installed copy.
# `--assets DIR` reads another asset folder instead, and a folder that is not there is refused.
#   installed_game.sh <game> <cmake> <build dir> <asset folder under the prefix>
. "$(dirname "$0")/../e2e/lib/common.sh"
cmake=$2
build=$3
assets=$4

"$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.out" 2>&1 || fail "install: $(cat "$tmp/install.out")"
[ -x "$tmp/prefix/bin/game" ] || fail "no program in the prefix: $(find "$tmp/prefix")"
cmp -s "$tmp/prefix/$assets/GirlTalk.json" "$root/game/Assets/GirlTalk.json" || fail "assets not installed: $(find "$tmp/prefix")"
mv "$tmp/prefix" "$tmp/moved"
printf '{"name": "GirlTalk", "talk": ["装好的台词"]}\n' >"$tmp/moved/$assets/GirlTalk.json"

"$tmp/moved/bin/game" --headless --seconds 3 --seed 3 --data-dir "$tmp/d" --events >"$tmp/out" 2>"$tmp/err" ||
  fail "installed run: status $?: $(cat "$tmp/err")"
grep -q '^0\.02 say 装好的台词$' "$tmp/out" || fail "the installed line was not said: $(cat "$tmp/out")"
grep -q '^3\.00 quit' "$tmp/out" || fail "no quit at 3 s: $(tail -n2 "$tmp/out")"
! grep -q 'Assets\]' "$tmp/err" || fail "asset warnings: $(cat "$tmp/err")"

cp -r "$tmp/moved/$assets" "$tmp/other"
printf '{"name": "GirlTalk", "talk": ["别处的台词"]}\n' >"$tmp/other/GirlTalk.json"
"$tmp/moved/bin/game" --headless --seconds 1 --seed 3 --data-dir "$tmp/d2" --assets "$tmp/other" --events \
  >"$tmp/out2" 2>"$tmp/err2" || fail "--assets run: status $?: $(cat "$tmp/err2")"
grep -q '^0\.02 say 别处的台词$' "$tmp/out2" || fail "--assets was not read: $(cat "$tmp/out2")"

"$tmp/moved/bin/game" --headless --seconds 1 --assets "$tmp/none" >/dev/null 2>"$tmp/err3"
rc=$?
[ $rc -eq 2 ] || fail "a missing --assets folder gave status $rc"
grep -q 'usage' "$tmp/err3" || fail "no usage for a missing --assets folder: $(cat "$tmp/err3")"
echo "installed game ok"
