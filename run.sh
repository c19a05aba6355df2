#!/usr/bin/env bash
# Builds nj93 and starts it on its default drive (C: is ~/.local/share/nj93/drive_c).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target nj93 >/dev/null
exec build/nj93 "$@"
