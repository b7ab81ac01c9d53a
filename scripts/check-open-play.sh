#!/usr/bin/env bash
# Plays open football over a batch of seeds with kvmatch --open-play --check: every run must keep the
# invariants of open play, and over the batch both sides must shoot, score and complete passes.
# Usage: scripts/check-open-play.sh [KVMATCH [SEEDS [UPDATES [KVMATCH OPTIONS...]]]]
#   seeds 1..SEEDS (50 unless given), UPDATES match updates a run (3,000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
# Without KVMATCH: the one ./play.sh builds, else a development build's.
default=build/bin/kvmatch
[[ -x $default ]] || default=build/dev/bin/kvmatch
kvmatch=${1:-$default}
seeds=${2:-50}
updates=${3:-3000}
shift $(($# > 3 ? 3 : $#))
failed=0
goals=(0 0)
passes=(0 0)
shots=(0 0)
for seed in $(seq 1 "$seeds"); do
    if ! log=$("$kvmatch" --open-play --check --updates "$updates" --seed "$seed" "$@" 2>/dev/null); then
        echo "seed $seed: $(echo "$log" | grep -m1 '^check failed' || echo 'kvmatch failed')"
        failed=$((failed + 1))
        continue
    fi
    for side in 0 1; do
        g=$(echo "$log" | awk -v s="$side" '$1 == "side" && $2 == s && $5 == "goals" { print $6 }')
        p=$(echo "$log" | awk -v s="$side" '$1 == "trace" && $3 == s {
            for (i = 4; i < NF; i++) if ($i == "passes-received") print $(i + 1) }')
        t=$(echo "$log" | awk -v s="$side" '$1 == "trace" && $3 == s {
            for (i = 4; i < NF; i++) if ($i == "shots-on" || $i == "shots-off") n += $(i + 1); print n + 0 }')
        goals[$side]=$((goals[side] + ${g:-0}))
        passes[$side]=$((passes[side] + ${p:-0}))
        shots[$side]=$((shots[side] + ${t:-0}))
    done
done
echo "seeds $seeds updates $updates: shots ${shots[0]}-${shots[1]}, goals ${goals[0]}-${goals[1]}," \
    "passes received ${passes[0]}-${passes[1]}"
if ((failed)); then
    echo "$failed of $seeds runs broke an invariant"
    exit 1
fi
for side in 0 1; do
    if ((shots[side] == 0 || goals[side] == 0 || passes[side] == 0)); then
        echo "side $side never shot, scored or completed a pass over the batch"
        exit 1
    fi
done
echo "every run kept the invariants; both sides shot, scored and completed passes"
