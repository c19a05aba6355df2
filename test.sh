#!/usr/bin/env bash
# Builds nj93 and runs every test: the unit, flow and terminal tests; the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer; and each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh fuzz
jobs=$(nproc)

echo "== build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNJ93_WERROR=ON \
  -DNJ93_TESTS=ON -DNJ93_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNJ93_WERROR=ON -DNJ93_SANITIZE=ON \
  -DNJ93_TESTS=ON -DNJ93_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzz targets"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNJ93_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DNJ93_FUZZ=ON -DNJ93_TESTS=OFF -DNJ93_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
scripts/fuzz.sh build-fuzz "${NJ93_FUZZ_SECONDS:-20}"
echo "== all tests passed"
