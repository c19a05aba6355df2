#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds each, starting from its seed
# corpus under tests/fuzz/corpus/NAME.  A crash or a sanitizer report fails the run; the input that
# caused it is kept as build-dir/fuzz-NAME/crash-* (add it to the tests); a build without a fuzz target
# fails too.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
ran=0
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  ran=$((ran + 1))
  name=$(basename "$target")
  program=$(realpath "$target")
  work=$(realpath "$build")/fuzz-$name
  mkdir -p "$work/corpus"
  corpora=("$work/corpus")
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && corpora+=("$seeds")
  echo "-- $name for ${seconds}s"
  if ! (cd "$work" && "$program" -max_total_time="$seconds" -print_final_stats=0 "${corpora[@]}" \
          >"$work/log.txt" 2>&1); then
    tail -40 "$work/log.txt"
    echo "fuzz target $name failed; see $work" >&2
    exit 1
  fi
done
# A fuzz build that made no target is a failed build, not a run with nothing to do.
if [ "$ran" -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz" >&2
  exit 1
fi
