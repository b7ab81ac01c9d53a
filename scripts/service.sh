#!/usr/bin/env bash
# Starts, stops or shows the game's local servers: the community service (kvservice) on a free
# loopback port, its database and log under build/service/. "start" writes the game's settings file
# "oconf.bar" into the user's data folder to match, offers the sample database pack for download and
# keeps a download token (build/service/download.token, for kvonline). Each server has its own
# start_, stop_ and status_ function; a further server (the chat) joins the list of SERVERS.
#   scripts/service.sh start [--home DIR] | stop | status
# Environment: KAVRIN_BUILD (default build), KAVRIN_SERVICE_DIR (default $KAVRIN_BUILD/service).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KAVRIN_BUILD:-$root/build}"
dir="${KAVRIN_SERVICE_DIR:-$build/service}"
home="${XDG_DATA_HOME:-${HOME:-.}/.local/share}/kavrin"
SERVERS=(kvservice)

usage() { sed -n '7,8p' "$0" | sed 's/^# //' >&2; exit 2; }

command="${1:-}"
[ -n "$command" ] || usage
shift
while [ $# -gt 0 ]; do
  case "$1" in
    --home) [ $# -ge 2 ] || usage; home="$2"; shift 2 ;;
    *) usage ;;
  esac
done

running() { [ -f "$dir/$1.pid" ] && kill -0 "$(cat "$dir/$1.pid")" 2>/dev/null; }

start_kvservice() {
  local bin="$build/bin/kvservice"
  [ -x "$bin" ] || { echo "service.sh: $bin is not built (run ./play.sh or cmake --build build)" >&2; return 1; }
  mkdir -p "$dir/files"
  # The sample database pack is offered as the database update's item.
  [ -f "$build/res/res_db.pak" ] && cp "$build/res/res_db.pak" "$dir/files/res_db"
  if [ ! -s "$dir/download.token" ]; then
    (umask 077 && "$bin" --db "$dir/kvservice.db" token add > "$dir/download.token")
  fi
  : > "$dir/kvservice.out"
  "$bin" serve --db "$dir/kvservice.db" --port 0 --files "$dir/files" > "$dir/kvservice.out" 2>> "$dir/kvservice.log" &
  echo $! > "$dir/kvservice.pid"
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^kvservice: listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/kvservice.out")
    [ -n "$port" ] && break
    running kvservice || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "service.sh: kvservice did not start (see $dir/kvservice.log)" >&2
    stop_kvservice
    return 1
  fi
  echo "$port" > "$dir/kvservice.port"
  mkdir -p "$home"
  cat > "$home/oconf.bar" <<EOF
GGI:1
VarnetURL:http://127.0.0.1:$port/kvservice/service.php
XPPHPVerNo:1.0
VarnDWURL:http://127.0.0.1:$port/kvservice/download.php
EOF
  echo "kvservice: http://127.0.0.1:$port (database $dir/kvservice.db, settings $home/oconf.bar)"
}

stop_kvservice() {
  if running kvservice; then
    local pid
    pid=$(cat "$dir/kvservice.pid")
    kill "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    echo "kvservice: stopped"
  fi
  rm -f "$dir/kvservice.pid" "$dir/kvservice.port"
}

status_kvservice() {
  if running kvservice; then
    echo "kvservice: running on http://127.0.0.1:$(cat "$dir/kvservice.port") (pid $(cat "$dir/kvservice.pid"))"
  else
    echo "kvservice: not running"
    return 1
  fi
}

case "$command" in
  start)
    mkdir -p "$dir"
    for s in "${SERVERS[@]}"; do
      if running "$s"; then echo "$s: already running"; else "start_$s"; fi
    done ;;
  stop)
    for s in "${SERVERS[@]}"; do "stop_$s"; done ;;
  status)
    rc=0
    for s in "${SERVERS[@]}"; do "status_$s" || rc=1; done
    exit $rc ;;
  *) usage ;;
esac
