#!/bin/sh
# Side-by-side benchmark of `quorvane-cli hex` against cmp on a generated pair of 256 MiB
# files that differ near the end, with a warm page cache. Both runs are timed in turns; the
# best of each is kept and the ratio printed (the target is at most 1.0). The tool is built
# optimised in $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
. "$(dirname "$0")/../cli-setup.sh"
tool=$cli

size_mib=${HEX_BENCH_MIB:-256}
head -c "$((size_mib * 1024 * 1024))" /dev/urandom >"$work/left.bin"
cp "$work/left.bin" "$work/right.bin"
printf 'X' | dd of="$work/right.bin" bs=1 seek="$((size_mib * 1024 * 1024 - 100))" conv=notrunc \
    2>/dev/null
cat "$work/left.bin" "$work/right.bin" >/dev/null

# Seconds one run of the command takes; its output goes to a file for the check below.
seconds() {
    start=$(date +%s.%N)
    "$@" >"$work/out.txt" 2>&1 || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

best_cmp=
best_hex=
for run in 1 2 3 4 5; do
    c=$(seconds cmp "$work/left.bin" "$work/right.bin")
    # cmp says "char" in the C locale where the tool always says "byte".
    expected=$(sed 's/: char /: byte /' "$work/out.txt")
    h=$(seconds "$tool" hex "$work/left.bin" "$work/right.bin")
    [ "$(cat "$work/out.txt")" = "$expected" ] ||
        { echo "outputs differ: cmp: $expected; hex: $(cat "$work/out.txt")"; exit 1; }
    best_cmp=$(awk -v a="$c" -v b="${best_cmp:-$c}" 'BEGIN { print (a < b ? a : b) }')
    best_hex=$(awk -v a="$h" -v b="${best_hex:-$h}" 'BEGIN { print (a < b ? a : b) }')
done
echo "two files of $size_mib MiB differing near the end, warm cache, best of 5:"
echo "cmp:              $best_cmp s"
echo "quorvane-cli hex: $best_hex s"
echo "ratio hex / cmp:  $(awk -v a="$best_hex" -v b="$best_cmp" 'BEGIN { printf "%.2f", a / b }')"
