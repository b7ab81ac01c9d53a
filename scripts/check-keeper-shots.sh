#!/usr/bin/env bash
# Fires the seeded random shots of tests/scenarios/keeper_shots_random.kvs at a keeper and checks from
# kvmatch's trace that every shot is over within its bound of updates: the ball held, out of play, in
# the goal or loose on the pitch, and the keeper on his feet again (not diving, on the ground).
# Usage: scripts/check-keeper-shots.sh [KVMATCH [SEED [KVMATCH OPTIONS...]]]
set -euo pipefail
cd "$(dirname "$0")/.."
kvmatch=${1:-build/dev/bin/kvmatch}
seed=${2:-1}
shift $(($# > 2 ? 2 : $#))
bound=400
log=$("$kvmatch" --seed "$seed" --scenario tests/scenarios/keeper_shots_random.kvs "$@" 2>/dev/null)
echo "$log" | awk -v bound="$bound" '
/^shot [0-9]+ / {
    shots++
    result = $0; sub(/^[^:]*: /, "", result); sub(/ after .*/, "", result)
    updates = $0; sub(/.* after /, "", updates); sub(/ updates.*/, "", updates)
    state = $0; sub(/.* state /, "", state); sub(/ .*/, "", state)
    height = $0; sub(/.* height /, "", height)
    ok = (result == "caught" || result == "parried" || result == "parried out" || result == "scored" ||
          result == "wide" || result == "stopped")
    if (!ok) { print "not over: " $0; bad++; next }
    if (updates + 0 > bound) { print "over the bound of " bound " updates: " $0; bad++ }
    if (state + 0 == 20 || height + 0 != 0) { print "keeper not on his feet: " $0; bad++ }
    count[result]++
}
/^shots / { summary = $0 }
END {
    if (shots == 0 || summary == "") { print "no shots in the trace"; exit 1 }
    print summary
    if (bad) { print bad " shots failed the check"; exit 1 }
    print "every shot is over within " bound " updates with the keeper on his feet"
}'
