#!/usr/bin/env bash
# One match between two game processes on this machine: a host, and a client that joins it over
# loopback, both headless with scripted input (scripts/mp-host.txt, scripts/mp-client.txt, and each
# side's pause in scripts/mp-pause-*.txt, both sides' wish for the next match in
# scripts/mp-rematch.txt). Waits for the final whistle on both and checks that both logs end with
# the same result, saw each break in the same period, show the same wind and temperature, stopped
# for each pause together and went back to the side choice for the next match.
#   scripts/mp-match.sh [--menus] [KAVRIN [PORT [SECONDS]]]
# KAVRIN defaults to build/bin/kavrin (what ./play.sh builds), PORT to 7890, SECONDS (how long both
# may take) to 900. With --menus both start at the title and go through the multiplayer menus
# (scripts/mp-menus-host.txt, mp-menus-client.txt before the match's scripts) instead of --mp-host
# and --mp-join. Exit 0 when both ended with the same result, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
menus=0
if [ "${1:-}" = --menus ]; then
  menus=1
  shift
fi
kavrin=${1:-build/bin/kavrin}
port=${2:-7890}
limit=${3:-900}
work=$(mktemp -d)
host=0 client=0
cleanup() {
  for pid in $host $client; do
    [ "$pid" -eq 0 ] || kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
run() {  # NAME OPTIONS...
  local name=$1
  shift
  if [ "$menus" = 1 ]; then
    cat "scripts/mp-menus-$name.txt" "scripts/mp-$name.txt" >"$work/$name.txt"
  else
    cat "scripts/mp-$name.txt" "scripts/mp-pause-$name.txt" scripts/mp-rematch.txt >"$work/$name.txt"
  fi
  "$kavrin" --headless --silent --locale en --home "$work/$name" --frames 30000 --script "$work/$name.txt" \
    "$@" >"$work/$name.out" 2>&1 &
}
# A client gives up a host silent for 5 s, and a loaded machine may start the host later than that:
# the client starts once the host listens.
listening() {
  for ((w = 0; w < 1200; w++)); do
    grep -aq "$1" "$work/host/kavrin.log" 2>/dev/null && return 0
    kill -0 "$host" 2>/dev/null || return 0
    sleep 0.1
  done
}
if [ "$menus" = 1 ]; then
  run host --mp-port "$port"
  host=$!
  listening 'multiplayer: phase 2 '
  run client --mp-port "$port"
  client=$!
else
  run host --mp-host --mp-port "$port"
  host=$!
  listening 'multiplayer: hosting on port'
  run client --mp-join 127.0.0.1 --mp-port "$port"
  client=$!
fi
result() { grep -ao 'multiplayer: final result [0-9]*-[0-9]*' "$work/$1/kavrin.log" 2>/dev/null | tail -1 || true; }
for ((i = 0; i < limit; i++)); do
  [ -z "$(result host)" ] || [ -z "$(result client)" ] || break
  kill -0 "$host" 2>/dev/null || break
  kill -0 "$client" 2>/dev/null || break
  sleep 1
done
status() {  # NAME PID: how that process ended, if it did
  if kill -0 "$2" 2>/dev/null; then echo "running"; else wait "$2" && echo "exited 0" || echo "exited $?"; fi
}
hs=$(status host "$host") cs=$(status client "$client")
h=$(result host) c=$(result client)
echo "host:   ${h:-no result} ($hs)"
echo "client: ${c:-no result} ($cs)"
# Each break's result too: both devices in the same period when it came.
breaks() { grep -ao 'multiplayer: result [0-9]*-[0-9]* after period [0-9]*' "$work/$1/kavrin.log" 2>/dev/null || true; }
hb=$(breaks host) cb=$(breaks client)
if [ "$hb" != "$cb" ]; then
  echo "the breaks differ:"
  echo "host:   ${hb:-none}"
  echo "client: ${cb:-none}"
  h=
fi
# The same wind and temperature on both, the host's.
weather() { grep -ao 'multiplayer: wind [0-9]*, temperature -*[0-9]*' "$work/$1/kavrin.log" 2>/dev/null || true; }
hw=$(weather host) cw=$(weather client)
echo "host:   ${hw:-no wind}"
echo "client: ${cw:-no wind}"
if [ -z "$hw" ] || [ "$hw" != "$cw" ]; then h=; fi
# Without --menus each side pauses once (scripts/mp-pause-*.txt), when the match lets it then: each
# pause stopped both devices or neither.
if [ "$menus" = 0 ]; then
  for who in 0 1; do
    seen=
    for name in host client; do
      grep -aq "multiplayer: phase 6 (1, $who, 0)" "$work/$name/kavrin.log" 2>/dev/null && seen="$seen $name"
    done
    echo "peer $who's pause stopped:${seen:- neither}"
    if [ "$seen" = " host" ] || [ "$seen" = " client" ]; then h=; fi
  done
fi
# Without --menus both then wish the next match (scripts/mp-rematch.txt): the host restarts the
# session, and both go back to the side choice.
restarted() { awk '/multiplayer: final result/ { f = 1 } f && /multiplayer: phase 2 / { print "did "; exit }' "$work/$1/kavrin.log" 2>/dev/null || true; }
if [ "$menus" = 0 ] && [ -n "$h" ]; then
  for ((i = 0; i < 120; i++)); do
    [ -z "$(restarted host)" ] || [ -z "$(restarted client)" ] || break
    kill -0 "$host" 2>/dev/null && kill -0 "$client" 2>/dev/null || break
    sleep 1
  done
  hr=$(restarted host) cr=$(restarted client)
  echo "the next match: host ${hr:-did not }restart, client ${cr:-did not }restart"
  [ -n "$hr" ] && [ -n "$cr" ] || h=
fi
if [ -z "$h" ] || [ "$h" != "$c" ]; then
  for name in host client; do
    echo "--- the $name's log, last lines"
    tail -15 "$work/$name/kavrin.log" 2>/dev/null
    tail -5 "$work/$name.out"
  done
  exit 1
fi
