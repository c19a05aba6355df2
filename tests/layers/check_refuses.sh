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
rm "$tree/src/screen/more.inc"

# The other ways to name a header of src/: in angle brackets (src/ is on the include path), by a path
# relative to the including file, out of src/, and from a header of another suffix.
for include in '<screen/paint.h>' '"../screen/paint.h"' '"./../screen/paint.h"'; do
  printf '#include %s\n' "$include" >"$tree/src/forms/up.cpp"
  fails "src/forms/up.cpp:1: forms/ may not include screen/: #include $include"
done
printf '#include "../../tests/support/x.h"\n' >"$tree/src/forms/up.cpp"
fails 'src/forms/up.cpp:1: forms/ may not include a file out of src/'
rm "$tree/src/forms/up.cpp"
printf '#include "screen/paint.h"\n' >"$tree/src/forms/up.hpp"
fails 'src/forms/up.hpp:1: forms/ may not include screen/'
rm "$tree/src/forms/up.hpp"

# A subfolder of a folder is its own: "sub/x.h" beside the including file, and system headers in angle
# brackets with a folder of their own, pass.
mkdir -p "$tree/src/forms/sub"
touch "$tree/src/forms/sub/x.h"
printf '#include "sub/x.h"\n#include <sys/stat.h>\n' >"$tree/src/forms/own.cpp"
python3 "$check" "$tree"
