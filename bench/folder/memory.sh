#!/bin/sh
# Peak memory of a large folder comparison beside its peers, in $TMPDIR or /tmp: a pair of
# trees of $BENCH_ENTRIES entries in all (default 1,000,000: half a side, in folders of 1,000
# files of a few bytes each; the right side differs in 1% of its files and has 0.5% fewer
# and 0.5% more). Peak resident memory (/usr/bin/time) of
#   quorvane-cli folder -m:time,size    diff -rq    rsync -rn --delete
# and the bytes per entry above a comparison of two empty folders, for each of them. The
# machine's load is printed before and after; the verdicts are checked against diff -rq.
# quorvane-cli is built optimised in $BENCH_BUILD (default build-bench); $BENCH_OTHER_CLI, when
# set, names another quorvane-cli (an earlier build, say) measured beside it. rsync is
# optional. Not part of `make test`.
set -eu
entries=${BENCH_ENTRIES:-1000000}
. "$(dirname "$0")/../cli-setup.sh"
cd "$work"

python3 - "$work" "$entries" <<'PY'
import os, random, sys
work, entries = sys.argv[1], int(sys.argv[2])
random.seed(7)
per_side, per_folder = entries // 2, 1000
for side in ("left", "right"):
    for i in range(per_side):
        folder = os.path.join(work, side, "d%04d" % (i // per_folder))
        if i % per_folder == 0:
            os.makedirs(folder)
        name = "file-%07d.txt" % i
        if side == "right" and i % 200 == 1:
            name = "added-%07d.txt" % i   # one name gone from the left, one new
        with open(os.path.join(folder, name), "w") as f:
            f.write("%d %s\n" % (i, "changed" if side == "right" and i % 100 == 0 else "same"))
        os.utime(os.path.join(folder, name), (1600000000, 1600000000))
PY
mkdir empty-left empty-right

# Peak KiB of one run; the command's exit status (1: differences) is no failure.
peak() {
    /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/peak"
}
per_entry() { echo "($1 - $2) * 1024 / $entries" | bc; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
q=$(peak "$cli" folder -m:time,size left right)
q0=$(peak "$cli" folder -m:time,size empty-left empty-right)
if [ -n "${BENCH_OTHER_CLI:-}" ]; then
    o=$(peak "$BENCH_OTHER_CLI" folder -m:time,size left right)
    o0=$(peak "$BENCH_OTHER_CLI" folder -m:time,size empty-left empty-right)
fi
d=$(peak diff -rq left right)
d0=$(peak diff -rq empty-left empty-right)
if command -v rsync >/dev/null 2>&1; then
    r=$(peak rsync -rn --delete left/ right/)
    r0=$(peak rsync -rn --delete empty-left/ empty-right/)
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The files quorvane-cli names as differing, against diff -rq's (sizes differ where the
# contents do, so -m:time,size tells them all).
"$cli" folder -m:size left right | sed -n 's/^Different  .\{27\}//p' | grep -v '/$' | sort >ours
diff -rq left right | sed -n 's|^Files left/\(.*\) and right/.* differ$|\1|p;
    s|^Only in left/\(.*\): \(.*\)$|\1/\2|p; s|^Only in right/\(.*\): \(.*\)$|\1/\2|p' |
    sort >theirs
if cmp -s ours theirs; then agree="yes ($(wc -l <ours) files)"; else agree=NO; fi

printf '%s entries in both trees; load average before: %s, after: %s\n' "$entries" \
    "$load_before" "$load_after"
printf '%-34s %10s %16s\n' "" "peak KiB" "bytes per entry"
printf '%-34s %10s %16s\n' "quorvane-cli folder -m:time,size" "$q" "$(per_entry "$q" "$q0")"
if [ -n "${o:-}" ]; then
    printf '%-34s %10s %16s\n' "$BENCH_OTHER_CLI" "$o" "$(per_entry "$o" "$o0")"
fi
printf '%-34s %10s %16s\n' "diff -rq" "$d" "$(per_entry "$d" "$d0")"
if [ -n "${r:-}" ]; then
    printf '%-34s %10s %16s\n' "rsync -rn --delete" "$r" "$(per_entry "$r" "$r0")"
else
    echo "rsync is not installed: its row needs it (apt-get install rsync)."
fi
printf 'same differing files as diff -rq: %s\n' "$agree"
