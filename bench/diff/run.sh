#!/bin/sh
# Side-by-side benchmark of the line difference engine against GNU diff -H on generated
# data in $TMPDIR or /tmp: once through a small driver that feeds the engine the file bytes,
# once through `quorvane-cli diff`, which loads the files as the program does. Both are built
# optimised (with assertions, as the program ships) in $BENCH_BUILD (default build-bench).
# Not part of `make test`.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BENCH_BUILD:-$root/build-bench}
mkdir -p "$out"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DQUORVANE_BUILD_UI=OFF >/dev/null
cmake --build "$out" --target quorvane-cli >/dev/null
text=$root/src/text
g++ -std=c++20 -O2 -I"$root/src" -I"$text" \
    "$root/bench/diff/DiffBench.cpp" "$text/CompareText.cpp" "$root/src/store/session/LineFilter.cpp" \
    "$root/src/platform/Utf8.cpp" \
    "$text/LineClassTable.cpp" "$text/SequenceCompare.cpp" "$text/ConfusingLines.cpp" \
    "$text/ChangeBoundaries.cpp" "$text/TextCompare.cpp" "$text/DiffFormatter.cpp" \
    -licuuc -o "$out/diff-bench"

# The command line tool reads settings: give it a fresh, empty home.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QUORVANE_REGISTRY="$home/registry.reg" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home"
export LC_ALL=C

echo "The engine alone (files read as bytes):"
"$out/diff-bench"
echo
echo "quorvane-cli diff:"
"$out/diff-bench" --tool "$out/src/cli/quorvane-cli" diff --
