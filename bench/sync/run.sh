#!/bin/sh
# Benchmark of quorvane-cli sync --rule=mirror-right against rsync -a --delete, side by side in
# one run, in $TMPDIR or /tmp. Each case mirrors a generated source into an empty folder: a
# flat folder and a tree of folders of 100 files (100 to 8192 random bytes each) at 10,000,
# 20,000 and 40,000 files; then the 20,000-file tree again after 1% of its files changed. The
# two programs take turns, $BENCH_RUNS times each (default 5), and the medians of the wall
# times are compared, so a busy machine slows both alike, and those of the CPU times (user +
# system of all processes: rsync runs three), which a busy machine disturbs less; on a loaded
# machine rsync's three processes get three shares of the processors to one. The load is
# printed before and after. Every result is checked: diff -r finds no difference and
# rsync -rtn -i nothing to do (folder times included). The growth of the ratio from 10,000 to
# 40,000 files shows whether the work grows linearly. quorvane-cli is built optimised in $BENCH_BUILD (default
# build-bench). Not part of `make test`. Needs rsync (apt-get install rsync).
set -eu
if ! command -v rsync >/dev/null 2>&1; then
    echo "bench/sync compares against rsync, which is not installed: apt-get install rsync" >&2
    exit 2
fi
runs=${BENCH_RUNS:-5}
sizes=${BENCH_SIZES:-"10000 20000 40000"}
. "$(dirname "$0")/../cli-setup.sh"
cd "$work"

# Makes the source `name` of `count` files: flat, or in folders of 100 files.
generate() {
    python3 - "$work/$1" "$2" "$3" <<'PY'
import os, random, sys
root, count, flat = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "flat"
random.seed(5)
for i in range(count):
    folder = root if flat else os.path.join(root, "d%03d" % (i // 100))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.dat" % i), "wb") as f:
        f.write(random.randbytes(random.randint(100, 8192)))
# Folder times in the past, so a copy that does not keep them shows.
for path, folders, files in os.walk(root):
    os.utime(path, (1600000000, 1600000000))
PY
}

# Wall and CPU time (user + system, its child processes included) in seconds, as "wall/cpu",
# of quorvane_mirror or rsync_mirror from `source` into `target`; a failure fails the benchmark.
seconds() {
    if [ "$1" = quorvane_mirror ]; then
        set -- "$cli" sync --rule=mirror-right -m:time,size "$2" "$3"
    else
        set -- rsync -a --delete "$2/" "$3/"
    fi
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 ||
        { echo "failed: $*" >&2; exit 1; }
    tail -n 1 "$work/time" | awk '{ printf "%.3f/%.3f", $1, $2 + $3 }'
}
# The median of the walls or (field 2) the CPU times of "wall/cpu" values.
median() {
    field=$1
    shift
    printf '%s\n' "$@" | cut -d/ -f"$field" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# One row: label, then the medians of wall and CPU time of both programs and their ratios.
print_row() {
    # shellcheck disable=SC2086
    qw=$(median 1 $2) qc=$(median 2 $2) rw=$(median 1 $3) rc=$(median 2 $3)
    printf '%-24s %7s s %7s s %6s  %7s s %7s s %6s   %-5s %-5s\n' "$1" "$qw" "$rw" \
        "$(ratio "$qw" "$rw")" "$qc" "$rc" "$(ratio "$qc" "$rc")" "$4" "$5"
}
# "yes" when `target` equals `source` in bytes and in every time rsync -a keeps.
same() {
    if diff -r "$1" "$2" >/dev/null && [ -z "$(rsync -rtn -i --delete "$1/" "$2/")" ]; then
        echo yes
    else
        echo NO
    fi
}

# One row: the medians of both programs mirroring `source` into an empty folder.
mirror_case() {
    label=$1 source=$2
    q_times="" r_times="" q_same=yes r_same=yes
    i=0
    while [ "$i" -lt "$runs" ]; do
        for tool in $( [ $((i % 2)) -eq 0 ] && echo "quorvane rsync" || echo "rsync quorvane"); do
            rm -rf target && mkdir target
            t=$(seconds "${tool}_mirror" "$source" target)
            ok=$(same "$source" target)
            if [ "$tool" = quorvane ]; then
                q_times="$q_times $t"
                [ "$ok" = yes ] || q_same=NO
            else
                r_times="$r_times $t"
                [ "$ok" = yes ] || r_same=NO
            fi
        done
        i=$((i + 1))
    done
    print_row "$label" "$q_times" "$r_times" "$q_same" "$r_same"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)   runs per cell: $runs"
printf '%-24s %9s %9s %6s  %9s %9s %6s   %-5s %-5s\n' "mirror into empty" "wall: ours" \
    "rsync" "ratio" "cpu: ours" "rsync" "ratio" "equal" "equal"
for count in $sizes; do
    for shape in flat tree; do
        generate "$shape-$count" "$count" "$shape"
        mirror_case "$shape, $count files" "$shape-$count"
        [ "$shape" = tree ] && [ "$count" = 20000 ] || rm -rf "$shape-$count"
    done
done

# The 20,000-file tree again after 1% of its files changed: both bring a mirror up to date.
if [ -d tree-20000 ]; then
    rm -rf q r && cp -a tree-20000 q && cp -a tree-20000 r
    find tree-20000 -type f | sort | awk 'NR % 100 == 0' | while read -r path; do
        printf 'changed' >>"$path"
    done
    q_times="" r_times=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        # Each run starts from the mirror as it was before the change.
        rm -rf q2 r2 && cp -a q q2 && cp -a r r2
        q_times="$q_times $(seconds quorvane_mirror tree-20000 q2)"
        r_times="$r_times $(seconds rsync_mirror tree-20000 r2)"
        i=$((i + 1))
    done
    print_row "tree, 1% changed" "$q_times" "$r_times" "$(same tree-20000 q2)" \
        "$(same tree-20000 r2)"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
