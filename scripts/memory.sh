#!/usr/bin/env bash
# Prints the game's memory by state (logo, splash, menus, the match loaded, and the same match with its
# scene drawn a while) from one headless run over the sample content: the process's resident and private memory,
# and the game's own share above a bare EGL context of the same size (which holds Mesa's software
# renderer and its compiler).
#
#   scripts/memory.sh [BUILD_DIR]    default build/dev (RelWithDebInfo, built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_memory_by_state >/dev/null
"$build/bin/bench_memory_by_state" --benchmark_format=json 2>/dev/null |
  awk -F'"' '
    /"name":/ { name = $4; sub(/^Memory\//, "", name); sub(/\/.*/, "", name) }
    /"error_message":/ { printf "%-8s not reached\n", name }
    /"rss_MiB":/ { split($3, v, /[:,]/); rss = v[2] }
    /"private_MiB":/ { split($3, v, /[:,]/); priv = v[2] }
    /"share_MiB":/ { split($3, v, /[:,]/); share = v[2] }
    /"share_private_MiB":/ { split($3, v, /[:,]/); sharep = v[2] }
    /"bare_rss_MiB":/ { split($3, v, /[:,]/); bare = v[2] }
    /"bare_private_MiB":/ { split($3, v, /[:,]/); barep = v[2] }
    /^    }/ && name != "" && rss != "" {
      if (!header) {
        printf "%-8s %12s %12s %14s %14s\n", "state", "resident", "private", "game resident", "game private"
        header = 1
      }
      printf "%-8s %8.1f MiB %8.1f MiB %10.1f MiB %10.1f MiB\n", name, rss, priv, share, sharep
      name = ""; rss = ""
    }
    END { if (bare != "") printf "bare EGL context: %.1f MiB resident, %.1f MiB private\n", bare, barep }'
