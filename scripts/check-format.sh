#!/usr/bin/env bash
# Fails, listing the files, when clang-format would change any C++ source of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
else
  mapfile -t files < <(find src host tools tests bench -name '*.cpp' -o -name '*.h')
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 16 sh -c 'for f; do [ -f "$f" ] && { clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; }; done' sh)
if [[ ${#bad[@]} -gt 0 ]]; then
  echo "These files are not formatted (run: clang-format -i --style=file FILE):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
