#!/bin/sh
# Side-by-side benchmark of the folder comparison against GNU diff -rq on a generated pair of
# trees (default 50,000 files in 500 folders) in $TMPDIR or /tmp, with a warm cache:
# quorvane-cli folder by size and time (reads no contents) and by binary content, each
# against diff -rq's wall time, with the peak memory of each run. quorvane-cli is built
# optimised in $BENCH_BUILD (default build-bench). Not part of `make test`.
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
# Best wall time in seconds of five runs (after a warm-up run) and the peak memory in KiB.
measure() {
    "$@" >/dev/null 2>&1 || true
    best=
    for run in 1 2 3 4 5; do
        /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
        read -r seconds kib <<EOT
$(tail -n 1 "$work/time")
EOT
        if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc)" = 1 ]; then
            best=$seconds
            memory=$kib
        fi
    done
    echo "$best $memory"
}
ratio() { echo "scale=2; $1 / $2" | bc; }

set -- $(measure diff -rq left right); diff_s=$1 diff_kib=$2
set -- $(measure "$cli" folder -m:time,size left right); fast_s=$1 fast_kib=$2
set -- $(measure "$cli" folder -m:bin left right); bin_s=$1 bin_kib=$2

# Both must name the same files as differing by content or presence.
"$cli" folder -m:bin left right | sed -n 's/^Different  .\{27\}//p' | grep -v '/$' | sort >ours
diff -rq left right | sed -n 's|^Files left/\(.*\) and right/.* differ$|\1|p;
    s|^Only in left/\(.*\): \(.*\)$|\1/\2|p; s|^Only in right/\(.*\): \(.*\)$|\1/\2|p' | sort >theirs
agree=yes
cmp -s ours theirs || agree=NO

entries=$(find left right | wc -l)
printf '%s files per side, %s entries in both trees\n' "$files" "$entries"
printf '%-34s %8s s %8s KiB\n' "diff -rq" "$diff_s" "$diff_kib"
printf '%-34s %8s s %8s KiB   ratio %s (target <= 0.50)\n' "quorvane-cli folder -m:time,size" \
    "$fast_s" "$fast_kib" "$(ratio "$fast_s" "$diff_s")"
printf '%-34s %8s s %8s KiB   ratio %s (target <= 1.00)\n' "quorvane-cli folder -m:bin" \
    "$bin_s" "$bin_kib" "$(ratio "$bin_s" "$diff_s")"
printf 'same differing files as diff -rq: %s (%s files)\n' "$agree" "$(wc -l <ours)"
