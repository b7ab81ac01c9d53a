#!/usr/bin/env bash
# Starts, stops or shows the game's local servers, each on a free loopback port with its files under
# build/service/: the community service (kvservice: database, log, the sample database pack offered for
# download, a download token in download.token for kvonline) and the chat server (Debian's prosody:
# configuration, its own CA and certificate, data and log under chat/; it takes the service's accounts
# and friends through scripts/prosody/mod_auth_kvservice.lua). "start" writes the game's settings file
# "oconf.bar" into the user's data folder to match. Each server has its own start_, stop_ and status_
# function, run in the order of SERVERS. "--sample" also fills the service with a small world of its own
# (sample_world below): four users, their friends and messages, three games with trophies and pictures,
# and a newer database version for the editor's database update.
#   scripts/service.sh start [--home DIR] [--sample] | stop | status
# Environment: KAVRIN_BUILD (default build), KAVRIN_SERVICE_DIR (default $KAVRIN_BUILD/service).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KAVRIN_BUILD:-$root/build}"
dir="${KAVRIN_SERVICE_DIR:-$build/service}"
# The servers and the settings they write name these folders from anywhere: relative ones are the caller's.
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
case "$dir" in /*) ;; *) dir="$PWD/$dir" ;; esac
home="${XDG_DATA_HOME:-${HOME:-.}/.local/share}/kavrin"
sample=0
SERVERS=(kvservice prosody)
chat="$dir/chat"
chat_domain=kavrin.localhost
room_domain=conference.kavrin.localhost

usage() { sed -n '11,12p' "$0" | sed 's/^# //' >&2; exit 2; }

command="${1:-}"
[ -n "$command" ] || usage
shift
while [ $# -gt 0 ]; do
  case "$1" in
    --home) [ $# -ge 2 ] || usage; home="$2"; shift 2 ;;
    --sample) sample=1; shift ;;
    *) usage ;;
  esac
done

running() { [ -f "$dir/$1.pid" ] && kill -0 "$(cat "$dir/$1.pid")" 2>/dev/null; }

# Ends a server started here and waits for it (at most 5 s, then it is killed).
stop_pid() {
  local pid
  pid=$(cat "$dir/$1.pid")
  kill "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
  echo "$1: stopped"
}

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
  "$bin" serve --db "$dir/kvservice.db" --port 0 --files "$dir/files" --lobby-port 0 > "$dir/kvservice.out" 2>> "$dir/kvservice.log" &
  echo $! > "$dir/kvservice.pid"
  local port="" lobby=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^kvservice: listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/kvservice.out")
    lobby=$(sed -n 's/^kvservice: lobby on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/kvservice.out")
    [ -n "$port" ] && [ -n "$lobby" ] && break
    running kvservice || break
    sleep 0.1
  done
  if [ -z "$port" ] || [ -z "$lobby" ]; then
    echo "service.sh: kvservice did not start (see $dir/kvservice.log)" >&2
    stop_kvservice
    return 1
  fi
  echo "$port" > "$dir/kvservice.port"
  echo "$lobby" > "$dir/kvservice.lobby"
  echo "kvservice: http://127.0.0.1:$port, lobby 127.0.0.1:$lobby (database $dir/kvservice.db)"
}

stop_kvservice() {
  if running kvservice; then stop_pid kvservice; fi
  rm -f "$dir/kvservice.pid" "$dir/kvservice.port" "$dir/kvservice.lobby"
}

status_kvservice() {
  if running kvservice; then
    echo "kvservice: running on http://127.0.0.1:$(cat "$dir/kvservice.port") (pid $(cat "$dir/kvservice.pid"))"
  else
    echo "kvservice: not running"
    return 1
  fi
}

# A port nothing listens on yet (the server that takes it is then checked to have it).
free_port() {
  local p
  for _ in $(seq 50); do
    p=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

# The chat server's own CA and a certificate from it for the chat's names and 127.0.0.1. The CA's key
# is dropped once it has signed: nothing else is ever signed with it.
make_chat_certificate() {
  [ -s "$chat/ca.pem" ] && [ -s "$chat/server.pem" ] && [ -s "$chat/server.key" ] && return 0
  command -v openssl >/dev/null || { echo "service.sh: openssl is not installed (run scripts/setup.sh)" >&2; return 1; }
  local ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes) rc=0
  (
    umask 077
    openssl req -x509 "${ec[@]}" -keyout "$chat/ca.key" -out "$chat/ca.pem" -days 3650 \
      -subj "/CN=Kavrin local chat CA" -addext "basicConstraints=critical,CA:TRUE" \
      -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null &&
      openssl req "${ec[@]}" -keyout "$chat/server.key" -out "$chat/server.csr" -subj "/CN=$chat_domain" 2>/dev/null &&
      printf 'subjectAltName=DNS:%s,DNS:%s,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
        "$chat_domain" "$room_domain" > "$chat/server.ext" &&
      openssl x509 -req -in "$chat/server.csr" -CA "$chat/ca.pem" -CAkey "$chat/ca.key" -CAcreateserial \
        -out "$chat/server.pem" -days 825 -extfile "$chat/server.ext" 2>/dev/null
  ) || rc=1
  rm -f "$chat/ca.key" "$chat/ca.srl" "$chat/server.csr" "$chat/server.ext"
  if [ $rc -ne 0 ]; then
    echo "service.sh: the chat's certificate could not be made" >&2
    rm -f "$chat/ca.pem" "$chat/server.pem"
    return 1
  fi
}

write_prosody_config() {
  local port="$1" root_line=""
  # Tests and CI run as root, which prosody refuses unless told.
  [ "$(id -u)" -eq 0 ] && root_line="run_as_root = true"
  cat > "$chat/prosody.cfg.lua" <<CONFIG
-- Written by scripts/service.sh: the game's chat server, on this machine only.
$root_line
pidfile = "$chat/prosody.pid"
interfaces = { "127.0.0.1" }
c2s_interfaces = { "127.0.0.1" }
c2s_ports = { $port }
c2s_direct_tls_ports = { }
modules_disabled = { "s2s", "s2s_auth_certs", "offline" }
modules_enabled = { "roster", "saslauth", "tls", "disco", "ping", "posix" }
plugin_paths = { "$root/scripts/prosody" }
authentication = "kvservice"
kvservice_tool = "$build/bin/kvservice"
kvservice_db = "$dir/kvservice.db"
allow_registration = false
c2s_require_encryption = true
allow_unencrypted_plain_auth = false
storage = "internal"
data_path = "$chat/data"
log = { info = "$chat/prosody.log" }
certificates = "$chat"
ssl = { certificate = "$chat/server.pem", key = "$chat/server.key" }
VirtualHost "$chat_domain"
Component "$room_domain" "muc"
  restrict_room_creation = "local"
CONFIG
}

start_prosody() {
  command -v prosody >/dev/null || { echo "service.sh: prosody is not installed (run scripts/setup.sh)" >&2; return 1; }
  [ -x "$build/bin/kvservice" ] || { echo "service.sh: $build/bin/kvservice is not built" >&2; return 1; }
  mkdir -p "$chat/data" && chmod 700 "$chat" "$chat/data"
  make_chat_certificate || return 1
  local port
  for _ in 1 2 3; do
    port=$(free_port) || break
    write_prosody_config "$port"
    prosody --config "$chat/prosody.cfg.lua" >> "$chat/prosody.out" 2>&1 &
    echo $! > "$dir/prosody.pid"
    for _ in $(seq 100); do
      running prosody || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        echo "$port" > "$dir/prosody.port"
        echo "prosody: chat on 127.0.0.1:$port for $chat_domain and $room_domain (CA $chat/ca.pem)"
        return 0
      fi
      sleep 0.1
    done
    stop_prosody > /dev/null
  done
  echo "service.sh: prosody did not start (see $chat/prosody.log and $chat/prosody.out)" >&2
  return 1
}

stop_prosody() {
  if running prosody; then stop_pid prosody; fi
  rm -f "$dir/prosody.pid" "$dir/prosody.port"
}

status_prosody() {
  if running prosody; then
    echo "prosody: running on 127.0.0.1:$(cat "$dir/prosody.port") (pid $(cat "$dir/prosody.pid"))"
  else
    echo "prosody: not running"
    return 1
  fi
}

# The game's settings for the servers that run.
write_settings() {
  mkdir -p "$home"
  {
    if [ -s "$dir/kvservice.port" ]; then
      local port
      port=$(cat "$dir/kvservice.port")
      echo "GGI:1"
      echo "VarnetURL:http://127.0.0.1:$port/kvservice/service.php"
      echo "XPPHPVerNo:1.0"
      echo "VarnDWURL:http://127.0.0.1:$port/kvservice/download.php"
      [ ! -s "$dir/kvservice.lobby" ] || echo "VarnMPURL:socket://127.0.0.1:$(cat "$dir/kvservice.lobby")"
      # The database update's game number and access token (the service keeps only its hash).
      echo "DBGameNo:1"
      [ -s "$dir/download.token" ] && echo "DBToken:$(cat "$dir/download.token")"
    fi
    if [ -s "$dir/prosody.port" ]; then
      echo "ChatServer:127.0.0.1"
      echo "ChatPort:$(cat "$dir/prosody.port")"
      echo "ChatDomian:$chat_domain"
      echo "ChatRoomDomian:$room_domain"
      echo "ChatCAFile:$chat/ca.pem"
    fi
  } > "$home/oconf.bar.new"
  # The settings carry the access token: readable by the user alone.
  chmod 600 "$home/oconf.bar.new"
  mv "$home/oconf.bar.new" "$home/oconf.bar"
  echo "settings: $home/oconf.bar"
}

# The sample world: users mara, jonas, lea and tomas, each with the password NAME77 (sample accounts
# of this machine's own service, for trying the game; letters and digits, so that the service's
# keyboard types them); mara is friends with jonas and lea,
# tomas asks to be her friend, jonas and lea have written to her. Games 1 (this game), 2 and 3 with
# their trophies, icons and the gallery's avatars (pictures of the content's service-sample/).
# Run once on a new database (a database that has mara already is left as it is).
sample_world() {
  local bin="$build/bin/kvservice" online="$build/bin/kvonline" pics="$build/res/service-sample"
  local db="$dir/kvservice.db" work="$dir/sample-home"
  [ -x "$online" ] && [ -d "$pics" ] || { echo "service.sh: kvonline and the content must be built for --sample" >&2; return 1; }
  kv() { "$bin" --db "$db" "$@"; }
  # A newer database than the game's own (version 45): the content's pack, unlocking the three teams.
  kv db add "$build/res/res_db.pak" --version 46 --new-teams 3
  if "$bin" --db "$db" user exists mara; then echo "sample: already there"; return 0; fi
  for u in mara jonas lea tomas; do echo "${u}77" | kv user add "$u" -; done
  kv advert set "Kavrin Cup this weekend: sign up with your friends!" "Play the cup round by round."
  kv game add 1 Kavrin
  kv game add 2 "Kavrin Street"
  kv game add 3 "Kavrin Manager"
  local t=(
    "1 1 First_goal 10 Score_your_first_goal" "1 2 Hat-trick 30 Three_goals_in_one_match"
    "1 3 Clean_sheet 20 Win_without_conceding" "1 4 Derby_day 20 Win_a_derby"
    "1 5 Comeback 30 Win_after_being_two_down" "1 6 Cup_winner 50 Win_a_cup"
    "1 7 Champions 80 Win_a_league" "1 8 Fair_play 10 A_match_without_a_card"
    "1 9 Long_shot 20 Score_from_outside_the_box" "1 10 Keeper_hero 20 Save_a_penalty"
    "1 11 Legend 100 Reach_legend_status" "1 12 Ten_in_a_row 60 Win_ten_matches_in_a_row"
    "2 101 Street_king 20 Win_ten_street_matches" "2 102 Nutmeg 10 Play_the_ball_through_the_legs"
    "2 103 Rooftop 20 Win_on_the_roof_court" "2 104 Night_owl 10 Play_after_midnight"
    "2 105 Trickster 30 Five_tricks_in_one_match" "2 106 Undefeated 40 A_season_without_a_defeat"
    "3 201 Promotion 30 Rise_a_division" "3 202 Bargain 20 Sign_a_star_for_little"
    "3 203 Youth_first 20 Field_five_youth_players" "3 204 Dynasty 60 Three_titles_in_a_row"
  )
  local e g id name value text
  for e in "${t[@]}"; do
    read -r g id name value text <<< "$e"
    kv trophy add "$g" "$id" "${name//_/ }" "$value" "${text//_/ }"
    kv picture add trophy "$g" "$id" "$pics/trophy-$id.png"
  done
  for g in 1 2 3; do kv picture add game "$g" "$pics/game-$g.png"; done
  # The gallery's avatars have ids beginning with "s"; mara's own uploads do not.
  for a in 01 02 03 04 05 06 07 08; do kv picture add avatar "s$a" "$pics/avatar-s$a.png"; done
  kv picture add avatar mara-1 "$pics/avatar-mara-1.png" mara
  kv picture add avatar mara-2 "$pics/avatar-mara-2.png" mara
  kv user avatar mara mara-1
  kv user avatar jonas s03
  kv user avatar lea s05
  kv user avatar tomas s07
  for u in mara jonas lea tomas; do kv user email "$u" "$u@example.org"; done
  for g in 1 2 3; do kv user plays mara "$g"; done
  for g in 1 2; do kv user plays jonas "$g"; done
  kv user plays lea 1
  kv user plays tomas 1
  for e in 1 2 3 5 8 101 102 201; do kv user trophy mara "$([ "$e" -lt 100 ] && echo 1 || { [ "$e" -lt 200 ] && echo 2 || echo 3; })" "$e"; done
  for e in 1 4 5 101 103; do kv user trophy jonas "$([ "$e" -lt 100 ] && echo 1 || echo 2)" "$e"; done
  for e in 2 3; do kv user trophy lea 1 "$e"; done
  kv user vote jonas mara 1
  kv user vote lea mara 1
  kv user vote tomas mara 5
  kv user vote mara jonas 1
  # Friends and messages go through the service itself, as the game sends them.
  mkdir -p "$work"
  local saved="$home"
  home="$work"
  write_settings > /dev/null
  home="$saved"
  local o=("$online" --home "$work")
  "${o[@]}" login mara mara77 + add-friend jonas + add-friend lea > /dev/null
  "${o[@]}" login jonas jonas77 + confirm mara + send mara "Rematch?" "Good game yesterday! Same time tonight? I will bring my new tactics." > /dev/null
  "${o[@]}" login lea lea77 + confirm mara + send mara "Our league" "The table of our league is up: http://127.0.0.1/league - see you on Saturday." > /dev/null
  "${o[@]}" login tomas tomas77 + add-friend mara "Hi Mara, a friendly match?" > /dev/null
  echo "sample: users mara, jonas, lea, tomas (password NAME77), 3 games, 22 trophies"
}

case "$command" in
  start)
    mkdir -p "$dir"
    rc=0
    for s in "${SERVERS[@]}"; do
      if running "$s"; then
        echo "$s: already running"
      elif ! "start_$s"; then
        rc=1
      fi
    done
    write_settings
    # A failing step of the sample ends the script (set -e) with its message.
    if [ "$rc" = 0 ] && [ "$sample" = 1 ]; then sample_world; fi
    exit $rc ;;
  stop)
    for s in "${SERVERS[@]}"; do "stop_$s"; done ;;
  status)
    rc=0
    for s in "${SERVERS[@]}"; do "status_$s" || rc=1; done
    exit $rc ;;
  *) usage ;;
esac
