#!/bin/sh
# Builds the text-load benchmark (release) and runs it on a generated 64 MB, 2-million-line
# UTF-8 file, beside cat of the same file as the floor. Prints times, the ratio to cat and the
# peak memory as a multiple of the file size (the target is at most 5).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-"$here/../../build-bench-text"}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target text_load_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/text_load_bench" generate "$work/input.txt"
size=$(stat -c %s "$work/input.txt")
cat "$work/input.txt" >/dev/null # warm the page cache for both runs

start=$(date +%s.%N)
cat "$work/input.txt" >"$work/cat.txt"
cat_seconds=$(echo "$(date +%s.%N) - $start" | bc)

report=$("$build/text_load_bench" "$work/input.txt" "$work/output.txt")
cmp -s "$work/input.txt" "$work/output.txt" || { echo "saved file differs from the input"; exit 1; }
total=$(echo "$report" | sed -n 's/.*total \([0-9.]*\) s.*/\1/p')
peak=$(echo "$report" | sed -n 's/.*peak \([0-9]*\) KiB.*/\1/p')
echo "$report"
echo "file $size bytes; cat $cat_seconds s"
echo "time ratio to cat: $(echo "scale=1; $total / $cat_seconds" | bc)"
echo "peak memory / file size: $(echo "scale=2; $peak * 1024 / $size" | bc)"
