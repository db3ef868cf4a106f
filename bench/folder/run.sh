#!/bin/sh
# Side-by-side benchmark of the folder comparison against GNU diff -rq on a generated pair of
# trees (default 50,000 files in 500 folders) in $TMPDIR or /tmp, with a warm cache:
# quorvane-cli folder by size and time (reads no contents) and by binary content, each
# against diff -rq's best wall time over $BENCH_ROUNDS rounds (default 7), with the slowest
# run for the spread, the CPU time, the peak memory and the memory per entry above an empty
# comparison. quorvane-cli is built optimised in $BENCH_BUILD (default build-bench). Not
# part of `make test`.
set -eu
files=${BENCH_FILES:-50000}
. "$(dirname "$0")/../cli-setup.sh"

# Left: files of 100 bytes to 8 KiB in two levels of folders. Right: a copy keeping the times,
# then about 1% of the files changed in place (same size, same time: only contents tell),
# 0.5% removed and 0.5% added.
python3 - "$work" "$files" <<'PY'
import os, random, shutil, sys
work, count = sys.argv[1], int(sys.argv[2])
random.seed(11)
left, right = os.path.join(work, "left"), os.path.join(work, "right")
per_folder = 100
for i in range(count):
    folder = os.path.join(left, "d%03d" % (i // (per_folder * 10)), "s%02d" % (i // per_folder % 10))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.dat" % i), "wb") as f:
        f.write(random.randbytes(random.randint(100, 8192)))
shutil.copytree(left, right, copy_function=shutil.copy2)
paths = []
for top, _, names in os.walk(right):
    paths.extend(os.path.join(top, name) for name in names)
paths.sort()
for path in random.sample(paths, len(paths) // 100):
    stat = os.stat(path)
    with open(path, "r+b") as f:
        f.seek(random.randrange(stat.st_size))
        f.write(b"\xff\x00")
        f.truncate(stat.st_size)
    os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
for path in random.sample(paths, len(paths) // 200):
    if os.path.exists(path):
        os.remove(path)
for i in range(len(paths) // 200):
    with open(os.path.join(right, "d000", "added%04d.dat" % i), "wb") as f:
        f.write(b"new")
PY

cd "$work"
mkdir empty-left empty-right
# Every command runs once per round, after a warm-up round, so that a change in the load of a
# shared machine falls on all of them alike. A run records its wall seconds, CPU seconds
# (user + system) and peak KiB.
rounds=${BENCH_ROUNDS:-7}
run() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time" | awk -v name="$name" '{ print name, $1, $2 + $3, $4 }' >>"$work/runs"
}
round() {
    run diff diff -rq left right
    run fast "$cli" folder -m:time,size left right
    run bin "$cli" folder -m:bin left right
}
round
: >"$work/runs"
for i in $(seq "$rounds"); do round; done
run base "$cli" folder -m:bin empty-left empty-right
# Of one command: best and worst wall time, best CPU time, peak KiB of the best run.
stats() {
    awk -v name="$1" '$1 == name {
        if (best == "" || $2 < best) { best = $2; kib = $4 }
        if (worst == "" || $2 > worst) worst = $2
        if (cpu == "" || $3 < cpu) cpu = $3
    } END { printf "%.2f %.2f %.2f %d\n", best, worst, cpu, kib }' "$work/runs"
}
ratio() { echo "scale=2; $1 / $2" | bc; }
set -- $(stats diff); diff_s=$1 diff_worst=$2 diff_cpu=$3 diff_kib=$4
set -- $(stats fast); fast_s=$1 fast_worst=$2 fast_cpu=$3 fast_kib=$4
set -- $(stats bin); bin_s=$1 bin_worst=$2 bin_cpu=$3 bin_kib=$4
set -- $(stats base); base_kib=$4

# Both must name the same files as differing by content or presence.
"$cli" folder -m:bin left right | sed -n 's/^Different  .\{27\}//p' | grep -v '/$' | sort >ours
diff -rq left right | sed -n 's|^Files left/\(.*\) and right/.* differ$|\1|p;
    s|^Only in left/\(.*\): \(.*\)$|\1/\2|p; s|^Only in right/\(.*\): \(.*\)$|\1/\2|p' | sort >theirs
agree=yes
cmp -s ours theirs || agree=NO

entries=$(find left right | wc -l)
printf '%s files per side, %s entries in both trees, best of %s rounds (slowest)\n' "$files" \
    "$entries" "$rounds"
line() { printf '%-34s %6s s (%5s) cpu %5s s %7s KiB' "$@"; }
line "diff -rq" "$diff_s" "$diff_worst" "$diff_cpu" "$diff_kib"; echo
line "quorvane-cli folder -m:time,size" "$fast_s" "$fast_worst" "$fast_cpu" "$fast_kib"
printf '   ratio %s (target <= 0.50)\n' "$(ratio "$fast_s" "$diff_s")"
line "quorvane-cli folder -m:bin" "$bin_s" "$bin_worst" "$bin_cpu" "$bin_kib"
printf '   ratio %s (target <= 1.00)\n' "$(ratio "$bin_s" "$diff_s")"
printf 'memory above an empty comparison: %s bytes per entry\n' \
    "$(echo "($bin_kib - $base_kib) * 1024 / $entries" | bc)"
printf 'same differing files as diff -rq: %s (%s files)\n' "$agree" "$(wc -l <ours)"
