#!/usr/bin/env bash
# Measures the speed targets of the program as ratios of whole processes run side by side: the median
# user + system CPU time of 20 runs of each command, one run of each per round, against /bin/true (or
# a printf of the same screen bytes, or the same command over fewer returns) in the same run.
#
#   bench/ratios.sh [BUILD_DIR]        (default build)
#   NJ93_RUNS=N                        another number of runs
#   NJ93_BASELINE=PATH/TO/nj93         also runs another build of the program beside each command
#                                      (named ...@baseline), to compare two versions in one run; it
#                                      runs on a copy of the drives of its own, so that what one
#                                      version writes there (the options file) is not what the other
#                                      finds
#
# The drives come from nj93_bench_drive (see bench/support/bench_returns.h): the shipped data files,
# a simple and a large saved return, and program directories holding 10 to 2,000 saved returns.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${NJ93_RUNS:-20}
cmake --build "$build" --target nj93 nj93_bench_drive nj93_proc_cpu >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each program runs from a copy, as installed: a file just written by the linker is held in the page
# cache in small pieces, and starting it costs more page faults than starting the same bytes copied
# (15-20% more CPU time for --calc of the simple return on this machine).
mkdir "$work/bin"
install -m 755 "$build/nj93" "$work/bin/nj93"
nj93=$work/bin/nj93
cpu=$build/bench/nj93_proc_cpu
counts=(10 100 1000 2000)
programs=("$nj93")
drives=("$work/drives")
mkdir "$work/drives"
"$build/bench/nj93_bench_drive" "$work/drives"
if [ -n "${NJ93_BASELINE:-}" ]; then
  install -m 755 "$NJ93_BASELINE" "$work/bin/nj93-baseline"
  programs+=("$work/bin/nj93-baseline")
  drives+=("$work/baseline")
  cp -a "$work/drives" "$work/baseline"
fi
# A first start on each drive writes its options file, as any later start finds it.
for i in "${!programs[@]}"; do
  for n in "${counts[@]}"; do "${programs[$i]}" --drive "C=${drives[$i]}/n$n" --keys Esc >/dev/null; done
done
# The bytes the program writes on a terminal from its start to the painted main menu, Q and the
# farewell: what printf is given to write.
"$cpu" --runs 1 pty type=Q "out=$work/screen.bin" -- "$nj93" --drive "C=$work/drives/n10" >/dev/null

# The groups of one command for each program: NAME BASE [OPTION...] -- ARGS... (the program's name is
# put before ARGS, and @DRIVES in them stands for the program's copy of the drives; the baseline's
# names get @baseline, and so do its bases other than /bin/true and printf).
groups=()
add() {
  local name=$1 base=$2
  shift 2
  local options=()
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  local i suffix= baseSuffix=
  for i in "${!programs[@]}"; do
    groups+=("name=$name$suffix" "base=$base$baseSuffix" "${options[@]}" -- "${programs[$i]}" "${@//@DRIVES/${drives[$i]}}" ::)
    suffix=@baseline
    case $base in true | printf) ;; *) baseSuffix=@baseline ;; esac
  done
}
measure() {
  "$cpu" --runs "$runs" "$@" "${groups[@]::${#groups[@]}-1}"
  groups=()
}

echo "== --calc of a saved return, against /bin/true"
add calc-simple true -- --drive "C=@DRIVES/c" --calc "@DRIVES/c/RETURNS/SIMPLE.NJ3"
add calc-large true -- --drive "C=@DRIVES/c" --calc "@DRIVES/c/RETURNS/LARGE.NJ3"
measure name=true -- /bin/true ::

echo "== start-up to the painted main menu and Q, on a terminal, against printf of the same bytes"
for n in "${counts[@]}"; do add "start-up-$n" printf pty type=Q -- --drive "C=@DRIVES/n$n"; done
measure name=true-on-terminal pty -- /bin/true :: name=printf pty -- /usr/bin/printf %s "@$work/screen.bin" ::

echo "== the picker of Load a saved return (start-up, 1 2, the picker, Esc Q Esc), against 10 returns"
for n in "${counts[@]}"; do add "picker-$n" picker-10 -- --drive "C=@DRIVES/n$n" --keys '"1" "2" Esc "Q" Esc'; done
measure name=true -- /bin/true ::
