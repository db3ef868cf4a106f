#!/bin/sh
# Builds the benchmark of the line difference engine (optimised, with assertions as the
# program ships) and runs it against GNU diff -H on generated data in $TMPDIR or /tmp.
# Usage: bench/diff/run.sh [--tool PROGRAM [ARG...] --]   e.g. --tool build/src/cli/quorvane-cli diff --
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BENCH_BUILD:-$root/build-bench}
mkdir -p "$out"
text=$root/src/text
g++ -std=c++20 -O2 -I"$text" -I"$root/src/store" \
    "$root/bench/diff/DiffBench.cpp" "$text/CompareText.cpp" "$text/LineFilter.cpp" \
    "$text/LineClassTable.cpp" "$text/SequenceCompare.cpp" "$text/ConfusingLines.cpp" \
    "$text/ChangeBoundaries.cpp" "$text/TextCompare.cpp" "$text/DiffFormatter.cpp" \
    -o "$out/diff-bench"
LC_ALL=C "$out/diff-bench" "$@"
