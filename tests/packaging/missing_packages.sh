#!/usr/bin/env bash
# ./run.sh, ./test.sh and scripts/ensure-deps.sh on a machine that lacks packages: as another user
# they print one line naming the missing packages and the command that installs them and exit with
# status 1; as root they install them with apt-get.  The machine is a PATH that holds only the few
# commands the scripts use before they build, and stand-ins for id and apt-get.
#   missing_packages.sh SOURCE_DIR
set -u
source_dir=${1:?usage: $0 SOURCE_DIR}
# shellcheck source=../support/shell_checks.bash
source "$(dirname "$0")/../support/shell_checks.bash" missing_packages

mkdir "$work/bin"
for tool in bash env dirname sort ls; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# apt-get writes its arguments to $work/apt.log.
printf '#!/bin/sh\necho "$*" >>"%s/apt.log"\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"

# run WHO COMMAND...: runs the command on the bare machine as WHO (root or user); its status goes
# into status, its standard error into $work/err.
run() {
  local uid=1000
  [ "$1" = root ] && uid=0
  printf '#!/bin/sh\necho %s\n' "$uid" >"$work/bin/id"
  chmod +x "$work/bin/id"
  shift
  : >"$work/apt.log"
  PATH="$work/bin" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

# check_user COMMAND... EXPECTED-PACKAGE... -- ABSENT-PACKAGE...
check_user() {
  local cmd=()
  while [ "$1" != : ]; do
    cmd+=("$1")
    shift
  done
  shift
  run user "${cmd[@]}"
  [ "$status" = 1 ] || fail "${cmd[*]}: exit status $status, expected 1"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "${cmd[*]}: expected one line, got: $(cat "$work/err")"
  grep -q "sudo apt-get install" "$work/err" || fail "${cmd[*]}: no install command in: $(cat "$work/err")"
  [ -s "$work/apt.log" ] && fail "${cmd[*]}: ran apt-get as a user"
  local expect=1
  for word in "$@"; do
    if [ "$word" = -- ]; then
      expect=0
      continue
    fi
    if grep -qw -- "$word" "$work/err"; then
      [ $expect = 1 ] || fail "${cmd[*]}: names $word, which it does not need"
    else
      [ $expect = 0 ] || fail "${cmd[*]}: does not name $word"
    fi
  done
}

check_user "$source_dir/run.sh" : cmake ninja-build g++ -- clang tmux libgtest-dev
check_user "$source_dir/test.sh" : cmake ninja-build g++ clang tmux dpkg-dev
check_user bash "$source_dir/scripts/ensure-deps.sh" program : cmake ninja-build g++ -- clang

# As root the packages are installed, in one apt-get install.
run root bash "$source_dir/scripts/ensure-deps.sh" program
[ "$status" = 0 ] || fail "ensure-deps.sh as root: exit status $status: $(cat "$work/err")"
grep -q "^install .*cmake.*g++.*ninja-build" "$work/apt.log" ||
  fail "ensure-deps.sh as root did not install the packages: $(cat "$work/apt.log")"

# A failing install is told, with status 1.
printf '#!/bin/sh\nexit 100\n' >"$work/bin/apt-get"
run root bash "$source_dir/scripts/ensure-deps.sh" program
[ "$status" = 1 ] || fail "a failed apt-get: exit status $status"
grep -q "could not install" "$work/err" || fail "a failed apt-get is not told: $(cat "$work/err")"

finish
