#!/usr/bin/env bash
# Measures --calc over an archive of saved returns in one process against the same returns computed by
# separate --calc processes, one after another, in the same run: the wall time of each, their ratio,
# and the target of 1.2 / (the processors the one process computes on).
#
#   bench/archive.sh [BUILD_DIR]       (default build)
#   NJ93_ROUNDS=N                      rounds of both (default 3); the medians are told at the end
#
# The archive is the drive archive/ of nj93_bench_drive (see bench/support/bench_returns.h): the
# shipped data files and 1,000 random returns of both main forms, A0000.NJ3 ... A0999.NJ3.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${NJ93_ROUNDS:-3}
cmake --build "$build" --target nj93 nj93_bench_drive >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/nj93_bench_drive" "$work"
# The program runs from a copy, as installed (see bench/ratios.sh): starting the file just written by
# the linker takes more page faults, which would weigh on each of the separate processes.
install -m 755 "$build/nj93" "$work/nj93"
nj93=$work/nj93
drive=$work/archive
returns=("$drive"/RETURNS/*.NJ3)
# The one process computes on as many threads as the processors it may run on.
cores=$(nproc)
ms() { echo $((($2 - $1) / 1000000)); }

separate=()
together=()
for ((r = 1; r <= rounds; r++)); do
  t0=$(date +%s%N)
  for f in "${returns[@]}"; do "$nj93" --drive "C=$drive" --calc "$f" >/dev/null; done
  t1=$(date +%s%N)
  "$nj93" --drive "C=$drive" --calc "$drive/RETURNS" >"$work/lines.jsonl"
  t2=$(date +%s%N)
  [ "$(wc -l <"$work/lines.jsonl")" = "${#returns[@]}" ] || { echo "the one process wrote no line for each return" >&2; exit 1; }
  separate+=("$(ms "$t0" "$t1")")
  together+=("$(ms "$t1" "$t2")")
  echo "round $r: ${#returns[@]} separate processes ${separate[-1]} ms, one process on $cores processors ${together[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
s=$(median "${separate[@]}")
t=$(median "${together[@]}")
awk -v s="$s" -v t="$t" -v c="$cores" 'BEGIN {
  printf "median: separate %d ms, one process %d ms: %.4f of their time (target at most 1.2 / %d = %.4f)\n", s, t, t / s, c, 1.2 / c }'
