#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample content, and starts it.
# Arguments go to kavrin (see ./play.sh --help). Without a display it runs a headless demo.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build"
args=("$@")
if [[ ${#args[@]} -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  shots="$root/build/screenshots"
  mkdir -p "$shots"
  echo "No display: running a headless demo; screenshots go to $shots/"
  args=(--headless --frames 2100 --script "$root/scripts/demo.txt" --screenshot-every 100 "$shots"
        --screenshot "$shots/last.png")
fi
exec "$root/build/bin/kavrin" "${args[@]}"
