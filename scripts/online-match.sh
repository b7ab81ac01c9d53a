#!/usr/bin/env bash
# One online match between two game processes on this machine, headless with scripted input: the local
# service and chat server with their sample world (scripts/service.sh start --sample, in a folder of
# their own), mara's game creates a room in the lobby (scripts/online-creator.txt), jonas's game finds it
# in the room list and joins (scripts/online-joiner.txt), the creator starts, and the two play the match
# over loopback (the presses of scripts/mp-host.txt and mp-client.txt, moved on past the lobby). Then
# it checks that both ended with the same result, that each one's online history holds the match
# against the other, and that the service settled it from both reports: one result each, the goals
# the match ended with, and rating changes that mirror each other in the profiles.
#   scripts/online-match.sh [KAVRIN [PORT [SECONDS]]]
# KAVRIN defaults to build/bin/kavrin (what ./play.sh builds; kvservice and kvonline beside it), PORT
# (the match's link) to 7891, SECONDS (how long both may take) to 900. Exit 0 when every check holds.
set -euo pipefail
cd "$(dirname "$0")/.."
kavrin=${1:-build/bin/kavrin}
port=${2:-7891}
limit=${3:-900}
work=$(mktemp -d)
export KAVRIN_BUILD
KAVRIN_BUILD=$(cd "$(dirname "$kavrin")/.." && pwd)
export KAVRIN_SERVICE_DIR=$work/service
# The match's presses come after the lobby's, which end at frame 9000.
shift_frames=7700
creator=0 joiner=0
cleanup() {
  for pid in $creator $joiner; do
    [ "$pid" -eq 0 ] || kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  scripts/service.sh stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
scripts/service.sh start --sample --home "$work/creator" >"$work/service.out" 2>&1 || {
  cat "$work/service.out"
  exit 1
}
mkdir -p "$work/joiner"
cp "$work/creator/oconf.bar" "$work/joiner/"
# The creator's frames run on while it waits for its partner, and a loaded machine makes the lobby
# take more of them: the statistics screen's next (as in the match's presses) goes on to the end.
frames=150000
run() {  # NAME MATCH-SCRIPT
  {
    cat "scripts/online-$1.txt"
    awk -v d="$shift_frames" '$1 ~ /^[0-9]+$/ { $1 += d } { print }' "scripts/$2"
    awk -v from=$((30000 + shift_frames)) -v to=$frames \
      'BEGIN { for (f = from; f < to; f += 90) printf "%d down 400 428\n%d up 400 428\n", f, f + 2 }'
  } >"$work/$1.txt"
  "$kavrin" --headless --silent --locale en --home "$work/$1" --frames "$frames" --script "$work/$1.txt" \
    --mp-port "$port" >"$work/$1.out" 2>&1 &
}
log() { cat "$work/$1/kavrin.log" 2>/dev/null || true; }
run creator mp-host.txt
creator=$!
# The partner starts once the creator's room is asked for, so that the room list finds it.
for ((w = 0; w < 1200; w++)); do
  grep -aq 'mpSendCreateLobby' "$work/creator.out" 2>/dev/null && break
  kill -0 "$creator" 2>/dev/null || break
  sleep 0.1
done
run joiner mp-client.txt
joiner=$!
db=$KAVRIN_SERVICE_DIR/kvservice.db
sql() { sqlite3 "$db" "$1" 2>/dev/null || true; }
results() { sql "SELECT COUNT(*) FROM match_results;"; }
final() { log "$1" | grep -ao 'multiplayer: final result [0-9]*-[0-9]*' | tail -1 || true; }
for ((i = 0; i < limit; i++)); do
  [ -z "$(final creator)" ] || [ -z "$(final joiner)" ] || [ "$(results)" != 2 ] || break
  kill -0 "$creator" 2>/dev/null || break
  kill -0 "$joiner" 2>/dev/null || break
  sleep 1
done
failed=0
fail() {
  echo "online-match: $*"
  failed=1
}
h=$(final creator) c=$(final joiner)
echo "creator (mara):  ${h:-no result}"
echo "partner (jonas): ${c:-no result}"
[ -n "$h" ] && [ "$h" = "$c" ] || fail "the two games did not end with the same result"
# The history records name both players; each side's holds the other.
grep -aq jonas "$work/creator/matchhistory" 2>/dev/null || fail "mara's online history holds no match against jonas"
grep -aq mara "$work/joiner/matchhistory" 2>/dev/null || fail "jonas's online history holds no match against mara"
row() {  # NAME: goals for, goals against, rating change, rating in the profile
  sql "SELECT r.goals_for || ' ' || r.goals_against || ' ' || r.rating_change || ' ' || COALESCE(p.rating, 0)
       FROM match_results r JOIN users u ON u.id = r.user_id LEFT JOIN profiles p ON p.user_id = u.id
       WHERE u.name = '$1';"
}
read -r mf ma mc mr _ <<<"$(row mara) x x x x"
read -r jf ja jc jr _ <<<"$(row jonas) x x x x"
echo "service: mara ${mf}-${ma} rating ${mc} (profile ${mr}), jonas ${jf}-${ja} rating ${jc} (profile ${jr})"
if [ "$mf" = x ] || [ "$jf" = x ]; then
  fail "the service holds no settled result for both"
else
  [ "${h#multiplayer: final result }" = "$mf-$ma" ] || fail "the service's score is not the match's"
  [ "$mf" = "$ja" ] && [ "$ma" = "$jf" ] || fail "the two results do not mirror each other"
  [ $((mc + jc)) -eq 0 ] || fail "the rating changes do not mirror each other"
  [ "$mc" = "$mr" ] && [ "$jc" = "$jr" ] || fail "the profiles' ratings are not the results' changes"
  # At equal ratings a win moves both (by 11 for one goal), a draw neither.
  if [ "$mf" -gt "$ma" ]; then [ "$mc" -gt 0 ] || fail "the winner's rating did not rise"; fi
  if [ "$mf" -lt "$ma" ]; then [ "$mc" -lt 0 ] || fail "the loser's rating did not fall"; fi
  if [ "$mf" -eq "$ma" ]; then [ "$mc" -eq 0 ] || fail "a draw moved the ratings"; fi
  if [ $((mf - ma)) -eq 1 ] || [ $((ma - mf)) -eq 1 ]; then
    [ "${mc#-}" -eq 11 ] || fail "a one-goal win at equal ratings moves them by 11"
  fi
fi
if [ "$failed" = 1 ]; then
  for name in creator joiner; do
    echo "--- the $name's log, last lines"
    log "$name" | tail -15
    tail -5 "$work/$name.out"
  done
  exit 1
fi
echo "online-match: both histories and the service's ratings hold the match"
