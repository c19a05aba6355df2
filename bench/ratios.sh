#!/usr/bin/env bash
# Measures the speed targets of the program as ratios of whole processes run side by side: the median
# user + system CPU time of 20 runs of each command, one run of each per round, against /bin/true (or
# a printf of the same screen bytes, or the same command over fewer returns) in the same run.
#
#   bench/ratios.sh [BUILD_DIR]        (default build; NJ93_RUNS=N for another number of runs)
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
"$build/bench/nj93_bench_drive" "$work"
nj93=$(realpath "$build/nj93")
cpu=$build/bench/nj93_proc_cpu
counts=(10 100 1000 2000)
# A first start on each drive writes its options file, as any later start finds it.
for n in "${counts[@]}"; do "$nj93" --drive "C=$work/n$n" --keys Esc >/dev/null; done
# The bytes the program writes on a terminal from its start to the painted main menu, Q and the
# farewell: what printf is given to write.
"$cpu" --runs 1 pty type=Q "out=$work/screen.bin" -- "$nj93" --drive "C=$work/n10" >/dev/null

echo "== --calc of a saved return, against /bin/true"
"$cpu" --runs "$runs" \
  name=true -- /bin/true :: \
  name=calc-simple base=true -- "$nj93" --drive "C=$work/c" --calc "$work/c/RETURNS/SIMPLE.NJ3" :: \
  name=calc-large base=true -- "$nj93" --drive "C=$work/c" --calc "$work/c/RETURNS/LARGE.NJ3"

echo "== start-up to the painted main menu and Q, on a terminal, against printf of the same bytes"
groups=(name=printf pty -- /usr/bin/printf %s "@$work/screen.bin")
for n in "${counts[@]}"; do
  groups+=(:: "name=start-up-$n" base=printf pty type=Q -- "$nj93" --drive "C=$work/n$n")
done
"$cpu" --runs "$runs" name=true-on-terminal pty -- /bin/true :: "${groups[@]}"

echo "== the picker of Load a saved return (start-up, 1 2, the picker, Esc Q Esc), against 10 returns"
groups=()
for n in "${counts[@]}"; do
  groups+=("name=picker-$n" base=picker-10 -- "$nj93" --drive "C=$work/n$n" --keys '"1" "2" Esc "Q" Esc' ::)
done
"$cpu" --runs "$runs" name=true -- /bin/true :: "${groups[@]::${#groups[@]}-1}"
