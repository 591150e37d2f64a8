# The start of every end-to-end script, sourced as its first command:
#   . "$(dirname "$0")/lib/common.sh"
# It sets `game` (the program, the script's first argument), `root` (the repository), `tmp` (a fresh
# directory, removed when the script ends) and `fail` (prints FAIL with the reason and exits 1), and puts
# lib/events.py on Python's path (`from events import read`: the events of a run, as (t, kind, payload)).
set -u
game=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
tmp=$(mktemp -d)
export PYTHONPATH="$root/tests/e2e/lib${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1  # no cache in the tree
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
