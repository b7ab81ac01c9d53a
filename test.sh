#!/usr/bin/env bash
# Installs what is missing, checks the formatting, that every body that does nothing says why and that
# the layers below the game include none of its headers but one, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs every test (the fuzz targets
# over a bounded number of inputs), then every suite once more as one whole process.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/check-format.sh
# Every body that does nothing says why (a stand-in for later work, or empty by design).
./scripts/not-built.sh --unmarked
# The layers below the game ask it through one header only.
./scripts/check-layers.sh
jobs=${KAVRIN_JOBS:-$(nproc)}  # lower it when the machine is shared
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_SANITIZE=ON \
  -DKAVRIN_FUZZ_BIN_DIR="$PWD/build/fuzz/bin" -DKAVRIN_FUZZ_RUNS="${KAVRIN_FUZZ_RUNS:-20000}" >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
# Each suite also runs whole, as one process, so a test that leans on what an earlier one left shows.
mkdir -p build/test/test-output/whole
ls build/test/bin/test_* | xargs -P "$jobs" -I{} sh -c \
  'log=build/test/test-output/whole/$(basename "$1").log
   "$1" --gtest_brief=1 >"$log" 2>&1 || { cat "$log"; echo "$1 fails when run whole"; exit 1; }' _ {}
echo "every suite passes when run whole"
