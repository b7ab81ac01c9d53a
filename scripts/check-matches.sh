#!/usr/bin/env bash
# Plays batches of whole computer matches with kvmatch --matches --pairs random --json, each match
# between two teams drawn from its seed, and checks them over the batch:
#   SHORT matches at time type 4 (100 unless given) at the hardest difficulty, where the sides foul
#     most, at the game's 30 frames a second and again at 15: every match ended, and kick-offs,
#     throw-ins, goal kicks, corners, free kicks, penalties and offsides all occurred at 30;
#   LONG matches at time type 0 (50 unless given) at a new save's difficulty and 30 frames a second:
#     every match ended, the goals a match average between 1 and 6, both sides scored and completed
#     passes, and the computer made substitutions.
# In no match of either batch may play freeze: the ball and everybody on the pitch still in open play
# for more than FREEZE updates (150 unless set).
# Usage: scripts/check-matches.sh [KVMATCH [SEED [SHORT [LONG [KVMATCH OPTIONS...]]]]]
#   the matches of a batch start at seed SEED (1 unless given); a count of 0 leaves its batch out;
#   RESTARTS="kick_off corner ..." names the restarts the short batch must hold (all seven unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
# Without KVMATCH: the one ./play.sh builds, else a development build's.
default=build/bin/kvmatch
[[ -x $default ]] || default=build/dev/bin/kvmatch
kvmatch=${1:-$default}
seed=${2:-1}
short=${3:-100}
long=${4:-50}
shift $(($# > 4 ? 4 : $#))
failed=0
freeze=${FREEZE:-150}

# The totals of a batch's JSON lines: matches, ended, each restart, and per side goals and passes.
totals() {
    awk '
        function count(key) { return match($0, "\"" key "\": [0-9]+") ? substr($0, RSTART + length(key) + 4, RLENGTH - length(key) - 4) + 0 : 0 }
        function pair(key, i,   s) {
            if (!match($0, "\"" key "\": \\[[0-9]+, [0-9]+\\]")) return 0
            s = substr($0, RSTART, RLENGTH); gsub(/[^0-9,]/, "", s); split(s, v, ","); return v[i] + 0
        }
        /^\{/ {
            matches++
            if ($0 ~ /"ended": true/) ended++
            n = split("kick_off throw_in goal_kick corner free_kick penalty offside", kinds, " ")
            for (k = 1; k <= n; k++) restarts[kinds[k]] += count(kinds[k])
            if (count("longest_still") > still) still = count("longest_still")
            for (s = 1; s <= 2; s++) {
                goals[s] += pair("score", s); passes[s] += pair("passes_completed", s); subs += pair("substitutions", s)
            }
        }
        END {
            printf "matches %d ended %d goals %d %d passes %d %d substitutions %d still %d", matches, ended, goals[1],
                goals[2], passes[1], passes[2], subs, still
            for (k = 1; k <= n; k++) printf " %s %d", kinds[k], restarts[kinds[k]]
            printf "\n"
        }'
}

# Field name's value in a totals line.
field() { echo "$1" | awk -v f="$2" '{ for (i = 1; i < NF; i++) if ($i == f) { print $(i + 1); exit } }'; }

# batch COUNT TIME_TYPE KVMATCH_OPTIONS...: plays it and prints its totals; a kvmatch that fails is
# reported.
batch() {
    local n=$1 type=$2 out
    shift 2
    if ! out=$("$kvmatch" --matches "$n" --seed "$seed" --time-type "$type" --pairs random --json "$@" 2>/dev/null); then
        echo "kvmatch --matches $n --time-type $type $* failed or left a match unfinished" >&2
    fi
    echo "$out" | totals
}

# Fails the run when a batch's longest still play exceeds the bound.
check_still() {
    if (($(field "$1" still) > freeze)); then
        echo "$2: play froze for $(field "$1" still) updates"
        failed=1
    fi
}

if ((short > 0)); then
    t15=$(batch "$short" 4 --difficulty 3 --fps 15 "$@")
    echo "time type 4 at 15 frames a second: $t15"
    check_still "$t15" "time type 4 at 15 frames a second"
    if (($(field "$t15" ended) != short)); then
        echo "only $(field "$t15" ended) of $short matches at time type 4 and 15 frames a second ended"
        failed=1
    fi
    t=$(batch "$short" 4 --difficulty 3 "$@")
    echo "time type 4: $t"
    check_still "$t" "time type 4"
    if (($(field "$t" ended) != short)); then
        echo "only $(field "$t" ended) of $short matches at time type 4 ended"
        failed=1
    fi
    for kind in ${RESTARTS:-kick_off throw_in goal_kick corner free_kick penalty offside}; do
        if (($(field "$t" "$kind") == 0)); then
            echo "no $kind in $short matches at time type 4"
            failed=1
        fi
    done
fi
if ((long > 0)); then
    t=$(batch "$long" 0 "$@")
    echo "time type 0: $t"
    check_still "$t" "time type 0"
    read -r g0 g1 <<<"$(echo "$t" | awk '{ for (i = 1; i < NF; i++) if ($i == "goals") print $(i + 1), $(i + 2) }')"
    read -r p0 p1 <<<"$(echo "$t" | awk '{ for (i = 1; i < NF; i++) if ($i == "passes") print $(i + 1), $(i + 2) }')"
    if (($(field "$t" ended) != long)); then
        echo "only $(field "$t" ended) of $long matches at time type 0 ended"
        failed=1
    fi
    if ((g0 + g1 < long || g0 + g1 > 6 * long)); then
        echo "$((g0 + g1)) goals in $long matches: the average is not between 1 and 6"
        failed=1
    fi
    if ((g0 == 0 || g1 == 0 || p0 == 0 || p1 == 0)); then
        echo "a side never scored or never completed a pass (goals $g0-$g1, passes $p0-$p1)"
        failed=1
    fi
    if (($(field "$t" substitutions) == 0)); then
        echo "no substitution in $long matches at time type 0"
        failed=1
    fi
fi
if ((failed)); then exit 1; fi
echo "every match ended, none froze; the batches hold what they must"
