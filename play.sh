#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample content, and starts it.
# Arguments go to kavrin (see ./play.sh --help). Without a display it runs a headless demo.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_PGO=ON >/dev/null
cmake --build "$root/build"
args=("$@")
if [[ ${#args[@]} -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  shots="$root/build/screenshots"
  mkdir -p "$shots"
  echo "No display: running the friendly road headless; screenshots go to $shots/"
  # The road's screenshots are named from the checkout; it ends with the quit question's yes.
  cd "$root"
  args=(--headless --locale en --script scripts/roads/friendly.txt --screenshot "$shots/last.png")
fi
exec "$root/build/bin/kavrin" "${args[@]}"
