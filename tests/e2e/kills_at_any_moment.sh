#!/usr/bin/env bash
# The game killed with SIGKILL at 200 random moments on one data directory, started again after
# each: every file stays complete JSON, nothing is moved aside, the next start resumes the saved day,
# health and coins with no value read as a default, and removes the temporary files a kill left.
# Prints its seed; replay a failure with STUMP_KILL_SEED=<seed> (and STUMP_KILLS=<n> for fewer).
. "$(dirname "$0")/lib/common.sh"

args=(--kills "${STUMP_KILLS:-200}")
[ -n "${STUMP_KILL_SEED:-}" ] && args+=(--seed "$STUMP_KILL_SEED")
python3 "$root/tests/e2e/lib/kill_and_resume.py" "$game" "$tmp" "${args[@]}" || fail "see above"
echo ok
