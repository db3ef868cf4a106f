#!/bin/sh
# Side-by-side benchmark of `quorvane-cli merge` against diff3 -m on edits of a generated
# 1,000,000-line file (generate.sh). The outputs must be identical. window.sh times the merge
# window on the same files.
# The two commands run in turns over $BENCH_ROUNDS rounds (default 5) after a warm-up; the
# median wall time and the median peak memory (resident, of the whole process tree) of each
# are compared, and the machine's load is printed. The tool is built optimised in
# $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
. "$(dirname "$0")/../cli-setup.sh"

. "$(dirname "$0")/generate.sh"
cat "$work"/*.txt >/dev/null

# Records the wall seconds and peak resident KiB of one run under its name; the output stays
# in $work/<name>.out.
run() {
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/$name.out" 2>&1 || true
    tail -n 1 "$work/time" | awk -v n="$name" '{ print n, $1, $2 }' >>"$work/runs"
}
round() {
    run diff3 diff3 -m "$work/local.txt" "$work/base.txt" "$work/remote.txt"
    run merge "$cli" merge "$work/local.txt" "$work/base.txt" "$work/remote.txt"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
: >"$work/runs"
round
cmp -s "$work/diff3.out" "$work/merge.out" || { echo "quorvane-cli merge differs from diff3 -m"; exit 1; }
: >"$work/runs"
rounds=${BENCH_ROUNDS:-5}
for i in $(seq "$rounds"); do round; done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Median of column $2 for the command named $1.
median() {
    awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

conflicts=$(grep -c '^<<<<<<<' "$work/merge.out" || true)
echo "$lines lines, $conflicts bracketed chunks, median of $rounds rounds"
printf '%-22s %10s %14s\n' "" "wall s" "peak MiB"
for name in diff3 merge; do
    printf '%-22s %10s %14s\n' "$name" "$(median "$name" 2)" \
        "$(awk -v k="$(median "$name" 3)" 'BEGIN { printf "%.1f", k / 1024 }')"
done
printf '%-22s %10s %14s\n' "merge / diff3" "$(ratio "$(median merge 2)" "$(median diff3 2)")" \
    "$(ratio "$(median merge 3)" "$(median diff3 3)")"
echo "load before: $load_before; after: $load_after"
