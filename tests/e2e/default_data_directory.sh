#!/usr/bin/env bash
# Where the saves go without --data-dir: $XDG_DATA_HOME/stump-home when the variable is an absolute
# path, else <home>/.local/share/stump-home, the home being $HOME when it is absolute and else the one
# the user database names. A variable unset, empty or relative never puts the saves under the working
# directory: a start from another directory resumes them. With no home to be found the game says so
# once and plays without saving. The user's real home is never written: the runs are in a private
# mount namespace with a memory file system over the home the user database names (and, for the last
# case, a user database without the user); where mounting is not allowed they are skipped.
. "$(dirname "$0")/lib/common.sh"
game=$(realpath "$game")  # the runs start from other directories

home=$(getent passwd "$(id -u)" | cut -d: -f6)
under_home() {
  for p in "$game" "$root" "$tmp"; do case "$p/" in "$home"/*) return 0 ;; esac; done
  return 1
}
if [ -z "$home" ] || [ "$home" = / ] || [ ! -d "$home" ] || under_home ||
  ! unshare -m sh -c "mount -t tmpfs tmpfs '$home'" 2>/dev/null; then
  echo "skipped: no home to cover with a memory file system here (or the program lives under it)"
  echo ok
  exit 0
fi

# Inside the namespace: each case wins night 1 from directory a/, then starts from b/ for a second;
# $1 is where its saves must be, the rest its environment.
cases() {
  mount -t tmpfs tmpfs "$home" || exit 1
  resumes() {
    local where=$1
    shift
    rm -rf "$tmp/a" "$tmp/b" "$home/.local"
    mkdir -p "$tmp/a" "$tmp/b"
    (cd "$tmp/a" && env "$@" "$game" --headless --seed 5 --seconds 80 --script "$root/examples/win-first-night.txt" \
      >/dev/null 2>"$tmp/a.err") || fail "$*: status $?: $(cat "$tmp/a.err")"
    [ -f "$where/SaveFile.json" ] || fail "$*: no save in $where: $(find "$tmp" "$home" -name SaveFile.json)"
    (cd "$tmp/b" && env "$@" "$game" --headless --seconds 1 --dump "$tmp/dump.json" >/dev/null 2>&1) ||
      fail "$*: the second start failed"
    python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["day"] == 2' "$tmp/dump.json" ||
      fail "$*: the start from another directory did not resume day 2"
    [ -z "$(find "$tmp/a" "$tmp/b" -mindepth 1)" ] || fail "$*: written under the working directory: $(find "$tmp/a" "$tmp/b")"
  }
  local saves=.local/share/stump-home
  resumes "$home/$saves" -u HOME -u XDG_DATA_HOME
  resumes "$home/$saves" -u XDG_DATA_HOME HOME=
  resumes "$home/$saves" -u XDG_DATA_HOME HOME=rel
  resumes "$home/$saves" HOME=rel XDG_DATA_HOME=rel
  resumes "$tmp/h/$saves" HOME="$tmp/h" XDG_DATA_HOME=rel
  resumes "$tmp/x/stump-home" HOME=rel XDG_DATA_HOME="$tmp/x"
  echo "homes: ok"

  # No home at all: a user database of files only, without this user, and HOME unset.
  grep -v "^[^:]*:[^:]*:$(id -u):" /etc/passwd >"$tmp/passwd"
  { grep -v '^passwd:' /etc/nsswitch.conf; echo 'passwd: files'; } >"$tmp/nsswitch.conf"
  if ! { mount --bind "$tmp/passwd" /etc/passwd && mount --bind "$tmp/nsswitch.conf" /etc/nsswitch.conf; } ||
    getent passwd "$(id -u)" >/dev/null; then
    echo "no home: skipped (the user database still names one)"
  else
    rm -rf "$tmp/a" && mkdir -p "$tmp/a"
    (cd "$tmp/a" && env -u HOME -u XDG_DATA_HOME "$game" --headless --seconds 5 --events >"$tmp/none.out" \
      2>"$tmp/none.err") || fail "no home: status $?: $(cat "$tmp/none.err")"
    tail -n1 "$tmp/none.out" | grep -q " quit $" || fail "no home: did not play to the end"
    [ "$(grep -c "no data directory .*; playing on without saving" "$tmp/none.err")" = 1 ] ||
      fail "no home: $(cat "$tmp/none.err")"
    [ -z "$(find "$tmp/a" "$home" -mindepth 1)" ] || fail "no home: written: $(find "$tmp/a" "$home")"
    echo "no home: ok"
  fi
}
export -f cases fail
export game root tmp home
unshare -m bash -c cases || exit 1
echo ok
