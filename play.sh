#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample content, and starts it.
# Arguments go to kavrin (see ./play.sh --help). Without a display it runs a headless demo.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
args=("$@")
if [[ ${#args[@]} -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  mkdir -p build/screenshots
  echo "No display: running a headless demo; screenshots go to build/screenshots/"
  args=(--headless --frames 300 --screenshot-every 30 build/screenshots --screenshot build/screenshots/last.png)
fi
exec ./build/bin/kavrin "${args[@]}"
