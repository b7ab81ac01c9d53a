#!/usr/bin/env bash
# A realism check of the match: plays a batch of whole computer matches over random pairings at the
# longest time type and the game's 30 frames a second, and prints what a match averages side by side
# with real football (English top division, 2015-16). The time types shorten the match clock, so the
# ratios (per shot, per foul) are the figures to compare; a miss is a lead to a fault. Fails when a
# match did not end or play froze in one: the ball and everybody on the pitch stood still in open
# play for more than FREEZE updates (150 unless set).
# Usage: scripts/check-realism.sh [KVMATCH [MATCHES [SEED [KVMATCH OPTIONS...]]]]
#   300 matches from seed 1 unless given; JOBS=N plays the batch in N pieces at once (the output is
#   the same whatever N).
set -euo pipefail
cd "$(dirname "$0")/.."
default=build/bin/kvmatch
[[ -x $default ]] || default=build/dev/bin/kvmatch
kvmatch=${1:-$default}
matches=${2:-300}
seed=${3:-1}
shift $(($# > 3 ? 3 : $#))
jobs=${JOBS:-1}
freeze=${FREEZE:-150}
if [[ ! -x $kvmatch ]]; then
    echo "no kvmatch at $kvmatch: build first (./play.sh or the dev build)" >&2
    exit 1
fi
((jobs < 1)) && jobs=1
((jobs > matches)) && jobs=$matches

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Piece k plays its share of consecutive seeds; each match depends on its seed alone.
per=$(((matches + jobs - 1) / jobs))
pids=()
for ((k = 0; k < jobs; k++)); do
    first=$((seed + k * per))
    n=$((matches - k * per < per ? matches - k * per : per))
    ((n > 0)) || continue
    "$kvmatch" --matches "$n" --seed "$first" --time-type 3 --pairs random --json "$@" >"$out/$k.json" \
        2>"$out/$k.err" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
cat "$out"/*.json | sort -t: -k2 -n | awk -v freeze="$freeze" -v failed="$status" '
    function count(key) { return match($0, "\"" key "\": -?[0-9]+") ? substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 4) + 0 : 0 }
    function pair(key, i,   s) {
        if (!match($0, "\"" key "\": \\[[0-9]+, [0-9]+\\]")) return 0
        s = substr($0, RSTART, RLENGTH); gsub(/[^0-9,]/, "", s); split(s, v, ","); return v[i] + 0
    }
    function both(key) { return pair(key, 1) + pair(key, 2) }
    function row(what, ours, real) { printf "%-32s %10s %10s\n", what, ours, real }
    function ratio(a, b) { return b ? sprintf("%.3f", a / b) : "-" }
    function mean(a) { return sprintf("%.2f", a / n) }
    function share(a) { return sprintf("%.0f %%", 100 * a / n) }
    /^\{/ {
        n++
        h = pair("score", 1); a = pair("score", 2)
        goals += h + a; home += h > a; draw += h == a; away += h < a
        shots += both("shots"); on += both("shots_on_target"); corners += both("corners"); fouls += both("fouls")
        yellow += both("yellow"); red += both("red"); offsides += both("offsides"); penalties += count("penalty")
        passes += both("passes_attempted"); completed += both("passes_completed"); possession += pair("possession", 1)
        still = count("longest_still")
        if (still > longest) longest = still
        if ($0 !~ /"ended": true/) { print "match seed " count("seed") " did not end"; bad++ }
        if (still > freeze) { print "match seed " count("seed") " froze: still for " still " updates"; bad++ }
    }
    END {
        if (!n) { print "no matches played"; exit 1 }
        printf "%d matches at time type 3, 30 frames a second, random pairings\n", n
        row("a match", "ours", "real")
        row("goals", mean(goals), "2.7")
        row("shots", mean(shots), "25.8")
        row("shots on target", mean(on), "8.4")
        row("goals a shot", ratio(goals, shots), "0.105")
        row("goals a shot on target", ratio(goals, on), "0.32")
        row("shots on target a shot", ratio(on, shots), "0.33")
        row("corners", mean(corners), "10.5")
        row("fouls", mean(fouls), "21")
        row("yellow cards", mean(yellow), "3.3")
        row("red cards", mean(red), "0.1")
        row("yellow cards a foul", ratio(yellow, fouls), "0.16")
        row("offsides", mean(offsides), "4")
        row("penalties", mean(penalties), "0.27")
        row("passes", mean(passes), "-")
        row("pass completion", ratio(completed, passes), "-")
        row("home possession", sprintf("%.1f %%", possession / n), "-")
        row("home wins", share(home), "45 %")
        row("draws", share(draw), "26 %")
        row("away wins", share(away), "29 %")
        row("longest still play (updates)", longest, "-")
        if (failed) print "kvmatch failed or left a match unfinished"
        if (bad || failed) exit 1
        print "every match ended; none froze for more than " freeze " updates"
    }'
