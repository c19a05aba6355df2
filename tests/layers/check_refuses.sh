#!/usr/bin/env bash
# The layer check on a small tree under the table of src/README.md: it passes includes that point down,
# and fails, naming the file and the line, on an include that points up, on a folder the table has no
# row for, and on an include of such a folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check-layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/forms" "$tree/src/screen"
cp "$root/src/README.md" "$tree/src/README.md"
printf '#include <vector>\n#include "core/text.h"\n' >"$tree/src/forms/store.h"
printf '#include "forms/store.h"\n#include "screen/own.h"\n' >"$tree/src/screen/paint.cpp"
python3 "$check" "$tree"

fails() {  # fails LINE: the check fails and names LINE
  local out
  if out=$(python3 "$check" "$tree" 2>&1); then
    echo "the check passed a tree with: $1" >&2
    exit 1
  fi
  grep -qF "$1" <<<"$out" || { echo "the check did not name: $1 (it said: $out)" >&2; exit 1; }
}
printf '#pragma once\n  #  include "screen/paint.h"\n' >"$tree/src/forms/up.cpp"
fails 'src/forms/up.cpp:2: forms/ may not include screen/'
rm "$tree/src/forms/up.cpp"
mkdir "$tree/src/extra"
fails 'src/extra/: a folder that the table of src/README.md does not list'
rm -r "$tree/src/extra"
printf '#include "extra/thing.inc"\n' >"$tree/src/screen/more.inc"
fails 'src/screen/more.inc:1: screen/ may not include extra/ (the table has no row for extra/)'
