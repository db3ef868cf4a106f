#!/bin/sh
# Side-by-side benchmark of `quorvane-cli hex` against cmp on a generated pair of 256 MiB
# files that differ in a few bytes in their last MiB, with a warm page cache:
#   quorvane-cli hex           against  cmp      (the first difference: a scan of nearly all)
#   quorvane-cli hex --list    against  cmp -l   (every differing byte)
#   quorvane-cli hex --ranges  against  quorvane-cli hex (the same scan, ranges gathered)
# The commands run in turns over $BENCH_ROUNDS rounds (default 7) after a warm-up; the median
# wall and CPU times of each are compared (best and slowest for the spread; CPU time is what a
# busy machine disturbs less) and the machine's load is printed.
# Outputs go to files (cmp stops early when it writes to /dev/null) and must match cmp's.
# The tool is built optimised in $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
. "$(dirname "$0")/../cli-setup.sh"
tool=$cli

size_mib=${HEX_BENCH_MIB:-256}
size=$((size_mib * 1024 * 1024))
head -c "$size" /dev/urandom >"$work/left.bin"
cp "$work/left.bin" "$work/right.bin"
for back in 900000 600000 300001 2000 100; do
    printf 'XY' | dd of="$work/right.bin" bs=1 seek="$((size - back))" conv=notrunc 2>/dev/null
done
cat "$work/left.bin" "$work/right.bin" >/dev/null

# Records the wall and CPU seconds (user + system) of one run under its name; the output
# stays in $work/<name>.txt.
run() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >"$work/$name.txt" 2>&1 || true
    tail -n 1 "$work/time" | awk -v n="$name" '{ print n, $1, $2 + $3 }' >>"$work/runs"
}
round() {
    run cmp cmp "$work/left.bin" "$work/right.bin"
    run hex "$tool" hex "$work/left.bin" "$work/right.bin"
    run cmpl cmp -l "$work/left.bin" "$work/right.bin"
    run list "$tool" hex --list "$work/left.bin" "$work/right.bin"
    run ranges "$tool" hex --ranges "$work/left.bin" "$work/right.bin"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
round
# cmp says "char" in the C locale where the tool always says "byte".
[ "$(sed 's/: char /: byte /' "$work/cmp.txt")" = "$(cat "$work/hex.txt")" ] ||
    { echo "outputs differ: cmp: $(cat "$work/cmp.txt"); hex: $(cat "$work/hex.txt")"; exit 1; }
cmp -s "$work/cmpl.txt" "$work/list.txt" || { echo "hex --list differs from cmp -l"; exit 1; }
[ "$(wc -l <"$work/ranges.txt")" -eq 5 ] || { echo "hex --ranges: $(cat "$work/ranges.txt")"; exit 1; }
: >"$work/runs"
rounds=${BENCH_ROUNDS:-7}
for i in $(seq "$rounds"); do round; done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Median, best and slowest wall seconds and median CPU seconds of one command.
stats() {
    cpu=$(awk -v n="$1" '$1 == n { print $3 }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    awk -v n="$1" '$1 == n { print $2 }' "$work/runs" | sort -n | awk -v cpu="$cpu" '
        { v[NR] = $1 } END { printf "%.2f %.2f %.2f %.2f\n", v[int((NR + 1) / 2)], v[1], v[NR], cpu }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() {
    set -- "$1" "$2" "$3" "$4" $(stats "$2")
    printf '%-26s %5s s (%s-%s) cpu %5s s' "$1" "$5" "$6" "$7" "$8"
    if [ -n "$3" ]; then
        set -- "$@" $(stats "$3")
        printf '   ratio %s, cpu %s (target <= %s)' "$(ratio "$5" "$9")" "$(ratio "$8" "${12}")" "$4"
    fi
    echo
}
echo "two files of $size_mib MiB differing in 5 places in the last MiB, warm cache,"
echo "median of $rounds rounds (best-slowest); load average before: $load_before, after: $load_after"
row "cmp" cmp "" ""
row "quorvane-cli hex" hex cmp 1.00
row "cmp -l" cmpl "" ""
row "quorvane-cli hex --list" list cmpl 1.00
row "quorvane-cli hex --ranges" ranges hex 1.20
