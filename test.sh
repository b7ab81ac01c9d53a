#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with AddressSanitizer and UndefinedBehaviorSanitizer, builds the
# fuzz targets with clang, and runs every test (the fuzz targets over a bounded number of inputs).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_SANITIZE=ON \
  -DKAVRIN_FUZZ_BIN_DIR="$PWD/build/fuzz/bin" -DKAVRIN_FUZZ_RUNS="${KAVRIN_FUZZ_RUNS:-20000}" >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
