#!/usr/bin/env bash
# Fails, listing each include, when a layer below the game reaches up into it. The engine and system
# folders (src/system, src/m3d, src/gles, src/Zimal, src/MusicAccess) include no header of src/game,
# src/Online, src/Wireless or src/QuillmarLive but game/GameAccess.h, whose free functions answer what
# they ask of the game; that header itself includes none of them. src/bada, the application shell
# above the game, is outside the rule.
set -euo pipefail
cd "$(dirname "$0")/.."

lower=(src/system src/m3d src/gles src/Zimal src/MusicAccess)
upper='(game|Online|Wireless|QuillmarLive)/'
access=game/GameAccess.h

. scripts/cpp-sources.sh

# FILE:LINE: #include ... for every include of an upper folder in the files given on standard input.
upward_includes() {
  while read -r f; do
    [ -f "$f" ] && grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$upper" "$f" || true
  done
}

mapfile -t bad < <(
  cpp_sources "${lower[@]}" | upward_includes | grep -vE "[\"<]$access[\">]" || true
  cpp_sources "src/$access" | upward_includes
)
if [[ ${#bad[@]} -gt 0 ]]; then
  echo "These includes reach from a layer below the game up into it (ask through $access instead):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
