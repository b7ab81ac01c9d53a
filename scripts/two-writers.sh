#!/usr/bin/env bash
# Two programs saving one user folder at once, N rounds: in odd rounds two kvcomps each play a club
# career's next match day, in even rounds the game chooses its language on the first-run screen (and
# saves it into "kvbsav") while kvcomp plays a day. After every round:
#   corrupt save       a writer failed, or "kvbsav" does not pass `kvsave check`;
#   lost competition   the save file differs from that of a career which played as many days alone,
#                      one program at a time (but for the language byte), or the game's language is not
#                      in the file.
#   scripts/two-writers.sh [N]     N rounds (default 100)
# With BIN=DIR (and RES=DIR, else DIR/../res) the programs built there are used as they are, without
# the set-up and build; the store suite runs a few rounds so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100}
[[ "$rounds" =~ ^[0-9]+$ && "$rounds" -gt 0 ]] || { echo "usage: scripts/two-writers.sh [N]" >&2; exit 2; }
if [[ -n "${BIN:-}" ]]; then
  bin=$BIN
  res=${RES:-$BIN/../res}
else
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" >/dev/null
  bin=$root/build/bin
  res=$root/build/res
fi
work=$(mktemp -d /tmp/two-writers.XXXXXX)
trap 'rm -rf "$work"' EXIT

kvcomp() { "$bin/kvcomp" "$@" --res "$res"; }
both=$work/both
alone=$work/alone
# The first-run language screen, as the kill test taps it: German, at view pixel (116, 255), at frame
# 200. Its settings byte goes back to "not chosen" (255) before each of the game's rounds.
language_at=14
german=2
printf '200 down 116 255\n202 up 116 255\n' >"$work/tap"
language_of() { od -An -tu1 -j"$language_at" -N1 "$1/kvbsav" | tr -d ' '; }
# The save file but its language byte.
without_language() { { head -c "$language_at" "$1/kvbsav"; tail -c +$((language_at + 2)) "$1/kvbsav"; } | cksum; }

for home in "$both" "$alone"; do kvcomp new --home "$home" --type 16 --team 70 >/dev/null; done
corrupt=0
lost=0
for ((r = 1; r <= rounds; r++)); do
  if ((r % 2)); then
    kvcomp day --home "$both" >"$work/first.log" 2>&1 &
    first=$!
    days=2
  else
    printf '\377' | dd of="$both/kvbsav" bs=1 seek="$language_at" conv=notrunc status=none
    "$bin/kavrin" --headless --home "$both" --res "$res" --locale ja --frames 220 --script "$work/tap" \
      >"$work/first.log" 2>&1 &
    first=$!
    days=1
  fi
  # kvcomp starts at a random moment of the other's run: within the other kvcomp's 70 ms or so, or
  # within the game's 1.2 s, about a second into which it saves its choice.
  delay=$(((r % 2) ? RANDOM % 10 : RANDOM % 130))
  (sleep "$((delay / 100)).$((delay / 10 % 10))$((delay % 10))" && kvcomp day --home "$both") >"$work/second.log" 2>&1 &
  second=$!
  failed=0
  wait "$first" || failed=1
  wait "$second" || failed=1
  for ((d = 0; d < days; d++)); do kvcomp day --home "$alone" >/dev/null; done
  if ((failed)) || ! "$bin/kvsave" check "$both/kvbsav" >"$work/check.log" 2>&1; then
    corrupt=$((corrupt + 1))
    echo "round $r: corrupt save" >&2
    cat "$work/first.log" "$work/second.log" "$work/check.log" | tail -5 >&2
  fi
  if [[ "$(without_language "$both")" != "$(without_language "$alone")" ]] ||
    { ((r % 2 == 0)) && [[ "$(language_of "$both")" != "$german" ]]; }; then
    lost=$((lost + 1))
    echo "round $r: lost competition" >&2
  fi
done
echo "$rounds rounds: $corrupt corrupt saves, $lost lost competitions"
((corrupt == 0 && lost == 0))
