#!/bin/sh
# Side-by-side benchmark of the folder listing against GNU diff -rq on a generated pair of
# trees, flat or shaped like a source checkout (run.sh compares the content methods with their
# peers), in $TMPDIR or /tmp, with a warm cache: quorvane-cli folder by size and time (reads no
# contents) and by binary content, each against diff -rq's best wall time over $BENCH_ROUNDS
# rounds (default 7), with the median and the slowest run for the spread, the CPU time, the
# peak memory and the memory per entry above an empty comparison. quorvane-cli is built
# optimised in $BENCH_BUILD (default build-bench), or $BENCH_CLI is run instead; $BENCH_BEFORE,
# when set, is an older quorvane-cli run in the same rounds, to compare. Where strace is
# installed, the calls that read the disk are counted for one run of each. Not part of
# `make test`.
#
# BENCH_SHAPE=flat (default): $BENCH_FILES files (default 50,000) in 500 folders of two levels.
# BENCH_SHAPE=source: a tree shaped like a source checkout, $BENCH_FILES files (default
# 20,000) in about $BENCH_FOLDERS folders (default 3,000) from one to nine levels deep, most
# files small, a few large.
set -eu
shape=${BENCH_SHAPE:-flat}
case $shape in
flat) files=${BENCH_FILES:-50000} ;;
source) files=${BENCH_FILES:-20000} ;;
*) echo "BENCH_SHAPE is flat or source" >&2; exit 2 ;;
esac
folders=${BENCH_FOLDERS:-3000}
. "$(dirname "$0")/../cli-setup.sh"
cli=${BENCH_CLI:-$cli}

# Left: the files. Right: a copy keeping the times, then about 1% of the files changed in place
# (same size, same time: only contents tell), 0.5% removed and 0.5% added.
python3 - "$work" "$files" "$shape" "$folders" <<'PY'
import os, random, shutil, sys
work, count, shape, folder_count = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
random.seed(11)
left, right = os.path.join(work, "left"), os.path.join(work, "right")

def flat_folders():
    per_folder = 100
    for i in range(count):
        yield os.path.join(left, "d%03d" % (i // (per_folder * 10)), "s%02d" % (i // per_folder % 10)), \
            random.randint(100, 8192)

def source_folders():
    # Folders grow from the top, each under a folder picked at random (so a few become wide,
    # many stay narrow), shallow ones more often; files go to folders in the same skewed way,
    # most of a few KiB, one in fifty of up to a MiB.
    names = ["src", "lib", "test", "include", "docs", "util", "core", "net", "io", "ui", "impl",
             "detail", "internal", "plugins", "tools", "data", "build", "config", "api", "common"]
    tree = [(left, 0)]
    for i in range(folder_count - 1):
        parent, depth = random.choice(tree[: max(1, len(tree) // 2)] if random.random() < 0.5 else tree)
        if depth >= 8:
            parent, depth = tree[0]
        tree.append((os.path.join(parent, "%s%d" % (random.choice(names), i)), depth + 1))
    weights = [1.0 / (1 + depth) for _, depth in tree]
    exts = [".c", ".h", ".cpp", ".py", ".js", ".md", ".json", ".txt", ".go", ".rs"]
    places = random.choices(tree, weights, k=count)
    for i, (folder, _) in enumerate(places):
        size = random.randint(20000, 1 << 20) if random.random() < 0.02 else int(random.lognormvariate(8, 1.2)) % 60000 + 1
        yield os.path.join(folder, "file%05d%s" % (i, random.choice(exts))), size

if shape == "flat":
    for i, (folder, size) in enumerate(flat_folders()):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "f%05d.dat" % i), "wb") as f:
            f.write(random.randbytes(size))
else:
    for path, size in source_folders():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(random.randbytes(size))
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
added = os.path.join(right, sorted(n for n in os.listdir(right) if os.path.isdir(os.path.join(right, n)))[0])
for i in range(len(paths) // 200):
    with open(os.path.join(added, "added%04d.dat" % i), "wb") as f:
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
before=${BENCH_BEFORE:-}
round() {
    run diff diff -rq left right
    run fast "$cli" folder -m:time,size left right
    run bin "$cli" folder -m:bin left right
    if [ -n "$before" ]; then
        run fast-before "$before" folder -m:time,size left right
        run bin-before "$before" folder -m:bin left right
    fi
}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
round
: >"$work/runs"
for i in $(seq "$rounds"); do round; done
run base "$cli" folder -m:bin empty-left empty-right
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# Of one command: best and worst wall time, best CPU time, peak KiB of the best run, median
# wall time.
stats() {
    awk -v name="$1" '$1 == name {
        if (best == "" || $2 < best) { best = $2; kib = $4 }
        if (worst == "" || $2 > worst) worst = $2
        if (cpu == "" || $3 < cpu) cpu = $3
        walls[n++] = $2
    } END {
        for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (walls[j] < walls[i]) {
            t = walls[i]; walls[i] = walls[j]; walls[j] = t }
        printf "%.2f %.2f %.2f %d %.2f\n", best, worst, cpu, kib, walls[int(n / 2)]
    }' "$work/runs"
}
ratio() { echo "scale=2; $1 / $2" | bc; }
set -- $(stats diff); diff_s=$1 diff_worst=$2 diff_cpu=$3 diff_kib=$4 diff_med=$5
set -- $(stats fast); fast_s=$1 fast_worst=$2 fast_cpu=$3 fast_kib=$4 fast_med=$5
set -- $(stats bin); bin_s=$1 bin_worst=$2 bin_cpu=$3 bin_kib=$4 bin_med=$5
set -- $(stats base); base_kib=$4

# Both must name the same files as differing by content or presence.
"$cli" folder -m:bin left right | sed -n 's/^Different  .\{27\}//p' | grep -v '/$' | sort >ours
diff -rq left right | sed -n 's|^Files left/\(.*\) and right/.* differ$|\1|p;
    s|^Only in left/\(.*\): \(.*\)$|\1/\2|p; s|^Only in right/\(.*\): \(.*\)$|\1/\2|p' | sort >theirs
agree=yes
cmp -s ours theirs || agree=NO

entries=$(find left right | wc -l)
dirs=$(find left right -type d | wc -l)
printf '%s shape, %s files per side, %s entries (%s folders) in both trees, %s rounds\n' "$shape" \
    "$files" "$entries" "$dirs" "$rounds"
printf '%-34s %6s s %8s s %8s s %8s s %8s KiB\n' "" best median slowest cpu peak
line() { printf '%-34s %6s s %8s s %8s s %8s s %8s KiB' "$@"; }
line "diff -rq" "$diff_s" "$diff_med" "$diff_worst" "$diff_cpu" "$diff_kib"; echo
line "quorvane-cli folder -m:time,size" "$fast_s" "$fast_med" "$fast_worst" "$fast_cpu" "$fast_kib"
printf '   ratio %s, of medians %s (target <= 0.50)\n' "$(ratio "$fast_s" "$diff_s")" \
    "$(ratio "$fast_med" "$diff_med")"
line "quorvane-cli folder -m:bin" "$bin_s" "$bin_med" "$bin_worst" "$bin_cpu" "$bin_kib"
printf '   ratio %s, of medians %s (target <= 1.00)\n' "$(ratio "$bin_s" "$diff_s")" \
    "$(ratio "$bin_med" "$diff_med")"
if [ -n "$before" ]; then
    for name in fast-before bin-before; do
        set -- $(stats $name)
        line "  before: $name" "$1" "$5" "$2" "$3" "$4"
        printf '   ratio %s, of medians %s\n' "$(ratio "$1" "$diff_s")" "$(ratio "$5" "$diff_med")"
    done
fi
printf 'memory above an empty comparison: %s bytes per entry\n' \
    "$(echo "($bin_kib - $base_kib) * 1024 / $entries" | bc)"
printf 'same differing files as diff -rq: %s (%s files)\n' "$agree" "$(wc -l <ours)"
# The calls that read the disk, counted over one run (with any threads).
if command -v strace >/dev/null; then
    calls() {
        strace -f -c -o "$work/calls" "$@" >/dev/null 2>&1 || true
        awk '$NF ~ /^(statx|newfstatat|openat|getdents64)$/ { printf "%s %s  ", $NF, $4 }' \
            "$work/calls"
        echo
    }
    printf '%-22s ' "calls diff -rq:"; calls diff -rq left right
    printf '%-22s ' "calls time,size:"; calls "$cli" folder -m:time,size left right
    printf '%-22s ' "calls bin:"; calls "$cli" folder -m:bin left right
    if [ -n "$before" ]; then
        printf '%-22s ' "calls before time,size:"; calls "$before" folder -m:time,size left right
        printf '%-22s ' "calls before bin:"; calls "$before" folder -m:bin left right
    fi
fi
