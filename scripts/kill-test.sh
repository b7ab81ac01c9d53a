#!/usr/bin/env bash
# Kills the game N times at random moments around its writes and checks every next start.
#   scripts/kill-test.sh [N]          N rounds (default 100); SEED=S picks other moments
# Each round starts the game headless in a user folder of its own and kills it (SIGKILL, through
# strace) at one of the file calls around a write, on a file chosen first: the open, a write, the
# flush, the close or the move of a temporary file, the flush of its folder, the read of the old
# file, or a step of the save file's journal (its writes, the blocks written in place, its removal).
# Odd rounds kill a first run (the copy of the database pack and the new save file), even rounds a changed setting (the language chosen on the first-run
# screen, saved into "kvbsav"). The next start must then find the old file or the new one, never a
# damaged one, and the whole database:
#   corrupt load   the next start met a damaged save file or database copy, or "kvbsav" does not pass
#                  `kvsave check`, or its language byte is neither the old value nor the new one;
#   lost database  after the next start the database copy differs from the content folder's pack, or
#                  the save file's database differs from that of an undisturbed first run.
# Not run by CI: it needs strace and takes about a second a round.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100}
[[ "$rounds" =~ ^[0-9]+$ && "$rounds" -gt 0 ]] || { echo "usage: scripts/kill-test.sh [N]" >&2; exit 2; }
command -v strace >/dev/null || { echo "kill-test: needs strace (apt-get install strace)" >&2; exit 2; }
RANDOM=${SEED:-1}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" >/dev/null
bin=$root/build/bin
pack=$root/build/res/res_db.pak
work=$(mktemp -d /tmp/kill-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The save file's layout: the language byte and the base database block.
language_at=14
db_at=425
db_size=381978
# The first-run language screen, on the sample content's road (the headless clock repeats it): German,
# at view pixel (116, 255), is tapped at frame 200.
tap_frame=200
printf '%d down 116 255\n%d up 116 255\n' "$tap_frame" $((tap_frame + 2)) > "$work/tap"
# What the game logs when a start meets a damaged save file or database copy.
damaged='is not sound|is damaged|shorter than a save file|is no whole pack|refused:'

# kavrin HOME LOCALE FRAMES [SCRIPT]: one undisturbed start.
kavrin() {
  local args=(--headless --home "$1" --locale "$2" --frames "$3")
  [[ $# -ge 4 ]] && args+=(--script "$4")
  "$bin/kavrin" "${args[@]}"
}
# traced HOME KIND STRACE-OPTION...: a run of that kind under strace, which sees the file calls on the
# save file, the database copy, their temporary files and their folders.
traced() {
  local h=$1 kind=$2
  shift 2
  local game=(--headless --home "$h" --locale en --frames 3)
  [[ $kind == setting ]] && game=(--headless --home "$h" --locale ja --frames $((tap_frame + 20)) --script "$work/tap")
  strace -f "$@" -P "$h" -P "$h/kvbsav" -P "$h/kvbsav.tmp" -P "$h/kvbsav.jnl" -P "$h/res-overlay" \
    -P "$h/res-overlay/res_new_db.pak" -P "$h/res-overlay/res_new_db.pak.tmp" \
    -e trace=openat,write,fsync,close,rename,renameat,renameat2,unlink,unlinkat,ftruncate "$bin/kavrin" "${game[@]}" >/dev/null 2>&1
}
language_of() { od -An -tu1 -j"$language_at" -N1 "$1/kvbsav" | tr -d ' '; }
base_db_of() { tail -c +$((db_at + 1)) "$1/kvbsav" | head -c "$db_size"; }

# A round's user folder before the run: empty for a first run; a first run's files, with the language
# still unset, for a changed setting.
prepare() {
  local h=$1 kind=$2
  rm -rf "$h"
  mkdir -p "$h"
  if [[ $kind == setting ]]; then
    mkdir -p "$h/res-overlay"
    cp "$work/ref/kvbsav" "$h/kvbsav"
    cp "$work/ref/res-overlay/res_new_db.pak" "$h/res-overlay/"
  fi
}

# An undisturbed first run gives the reference database; a dry run of each kind lists its file calls.
mkdir -p "$work/ref"
kavrin "$work/ref" en 3 >/dev/null 2>&1
base_db_of "$work/ref" > "$work/ref.db"
[[ $(stat -c %s "$work/ref.db") -eq $db_size ]] || { echo "kill-test: the first run wrote no save file" >&2; exit 1; }
[[ $(language_of "$work/ref") -eq 255 ]] || { echo "kill-test: the first run chose a language" >&2; exit 1; }
for kind in first setting; do
  h=$work/dry
  prepare "$h" $kind
  traced "$h" $kind -y -o "$work/$kind.trace"
  if [[ $kind == setting && $(language_of "$h") -ne 2 ]]; then
    echo "kill-test: the tap at frame $tap_frame chose no language" >&2
    exit 1
  fi
  # One line a call: its name and the file it works on.
  sed -nE 's/^[0-9]+ +//
    s/^(openat)\(AT_FDCWD[^,]*, "([^"]*)".*/\1 \2/p
    s/^(rename|renameat2?|unlink|unlinkat)\([^"]*"([^"]*)".*/\1 \2/p
    s/^(write|fsync|close|ftruncate)\([0-9]+<([^>]*)>.*/\1 \2/p' "$work/$kind.trace" > "$work/$kind.calls"
  echo "kill-test: a $kind run makes $(wc -l < "$work/$kind.calls") file calls on $(cut -d' ' -f2 "$work/$kind.calls" |
    sort -u | wc -l) files and folders around its writes"
done

killed=0 corrupt=0 lost=0
declare -A at=()
for ((round = 1; round <= rounds; ++round)); do
  kind=first
  ((round % 2 == 0)) && kind=setting
  # A file first, then one of its calls: the long run of writes of the save file does not drown the
  # few calls of the database copy and of the moves.
  calls=$work/$kind.calls
  mapfile -t files < <(cut -d' ' -f2 "$calls" | sort -u)
  file=${files[RANDOM % ${#files[@]}]}
  mapfile -t lines < <(awk -v f="$file" '$2 == f { print NR }' "$calls")
  pick=${lines[RANDOM % ${#lines[@]}]}
  call=$(sed -n "${pick}p" "$calls" | cut -d' ' -f1)
  nth=$(head -n "$pick" "$calls" | cut -d' ' -f1 | grep -cx "$call")
  h=$work/round
  prepare "$h" $kind
  status=0
  # A subshell, so that the shell says nothing of the killed game.
  (traced "$h" $kind -o /dev/null -e inject="$call":signal=KILL:when="$nth") 2>/dev/null || status=$?
  if [[ $status -ne 0 ]]; then
    killed=$((killed + 1))
    at[$call]=$((${at[$call]:-0} + 1))
  fi

  # The next start, undisturbed.
  kavrin "$h" en 3 > "$work/next.log" 2>&1 || true
  why=""
  if grep -qE "$damaged" "$work/next.log"; then
    why="the next start met a damaged file: $(grep -m1 -E "$damaged" "$work/next.log")"
  elif ! "$bin/kvsave" check "$h/kvbsav" >/dev/null 2>&1; then
    why="kvbsav is not sound: $("$bin/kvsave" check "$h/kvbsav" 2>&1 || true)"
  else
    language=$(language_of "$h")
    [[ $language -eq 255 || ($kind == setting && $language -eq 2) ]] || why="kvbsav holds language $language"
  fi
  if [[ -n $why ]]; then
    corrupt=$((corrupt + 1))
    echo "round $round ($kind, killed at $call #$nth, on ${file#"$work/dry/"}): corrupt load: $why"
  fi
  if ! cmp -s "$pack" "$h/res-overlay/res_new_db.pak" || ! base_db_of "$h" | cmp -s - "$work/ref.db"; then
    lost=$((lost + 1))
    echo "round $round ($kind, killed at $call #$nth, on ${file#"$work/dry/"}): lost database"
  fi
done

where=""
for call in "${!at[@]}"; do where+="${where:+, }${at[$call]} at $call"; done
echo "kill-test: $rounds rounds, $killed killed (${where:-none}): $corrupt corrupt loads, $lost lost databases"
[[ $corrupt -eq 0 && $lost -eq 0 ]]
