#!/usr/bin/env bash
# Builds the program alone (no tests, no benchmarks) in build-run/ and starts it with the arguments
# given (drive C: is ~/.local/share/nj93/drive_c by default).  A failed build shows the compiler's
# messages and exits with status 1.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh program
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNJ93_TESTS=OFF -DNJ93_BENCH=OFF >/dev/null
cmake --build build-run --target nj93 || exit 1
exec build-run/nj93 "$@"
