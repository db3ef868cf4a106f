#!/bin/sh
# Loads and saves two generated files through the text buffer, beside cat of the same file as
# the floor: 1,000,000 lines of some 32 bytes, and 10,000,000 empty lines (where the cost per
# line dominates). Prints times, the ratio to cat and the peak memory of the loading process
# as a multiple of the file size. Builds the root project optimised (with assertions, as the
# program ships) in $BENCH_BUILD (default build-bench), as bench/diff does. Not part of
# `make test`.
set -eu
bench_target=text_load_bench
. "$(dirname "$0")/../cli-setup.sh"

run() { # name generator lines
    input="$work/$1.txt"
    "$bench" "$2" "$input" "$3"
    size=$(stat -c %s "$input")
    cat "$input" >/dev/null # warm the page cache for both runs
    start=$(date +%s.%N)
    cat "$input" >"$work/cat.txt"
    cat_seconds=$(echo "$(date +%s.%N) - $start" | bc)
    report=$("$bench" "$input" "$work/output.txt")
    cmp -s "$input" "$work/output.txt" || { echo "$1: saved file differs from the input"; exit 1; }
    total=$(echo "$report" | sed -n 's/.*total \([0-9.]*\) s.*/\1/p')
    peak=$(echo "$report" | sed -n 's/.*peak \([0-9]*\) KiB.*/\1/p')
    echo "$1: $report"
    echo "$1: file $size bytes; cat $cat_seconds s; time ratio to cat:" \
        "$(echo "scale=1; $total / $cat_seconds" | bc)"
    echo "$1: peak memory / file size: $(echo "scale=2; $peak * 1024 / $size" | bc)"
    rm -f "$input" "$work/output.txt" "$work/cat.txt"
}

run lines generate 1000000
run empty-lines generate-empty 10000000
