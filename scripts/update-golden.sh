#!/usr/bin/env bash
# Records the golden screens anew: runs the key scripts of tests/golden (all of them, or those named,
# e.g. scripts/update-golden.sh main_menu editor_menu) and rewrites each NAME.screen whose screens
# changed; without names, the golden print files of tests/golden/prints too.  Run it only after reviewing the change the tests reported, and read the diff before
# committing it: the recorded screens are the contract.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target nj93_golden_tests >/dev/null
filter="Screens/Golden.*:Prints/GoldenPrint.*"
if [ $# -gt 0 ]; then
  filter=""
  for name in "$@"; do
    name=${name%.keys}
    name=${name##*/}
    filter="${filter:+$filter:}Screens/Golden.*/${name//-/_}"
  done
fi
NJ93_UPDATE_GOLDEN=1 build/tests/nj93_golden_tests --gtest_filter="$filter" --gtest_brief=1
git status --short -- tests/golden
