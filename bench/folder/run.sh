#!/bin/sh
# Side-by-side benchmark of the folder comparison against its peers on generated pairs of
# trees (default 50,000 files a side in 500 folders) in $TMPDIR or /tmp, with a warm cache:
#   quorvane-cli folder -m:time,size (reads no contents) and -m:bin  against  diff -rq
#   quorvane-cli folder -m:crc                                       against  rsync -rn --checksum
#   quorvane-cli folder -m:txt on trees of text files                 against  diff -rq
# Every command runs once per round, in turns, over $BENCH_ROUNDS rounds (default 7) after a
# warm-up round; the median wall time of each is compared, with the best and the slowest run
# for the spread, the median CPU time (user + system, which a busy machine disturbs less), the
# peak memory and the memory per entry above an empty comparison. The machine's load is
# printed before and after. quorvane-cli is built optimised in $BENCH_BUILD (default
# build-bench). rsync is optional: without it the CRC row is skipped and the script says how
# to get it. Not part of `make test`.
set -eu
files=${BENCH_FILES:-50000}
. "$(dirname "$0")/../cli-setup.sh"

# Two pairs of trees. bin: files of 100 bytes to 8 KiB of random bytes in two levels of
# folders; txt: files of 3 to 200 lines of words. Each right side is a copy keeping the times,
# then about 1% of the files changed in place (same size, same time: only contents tell),
# 0.5% removed and 0.5% added.
python3 - "$work" "$files" <<'PY'
import os, random, shutil, sys
work, count = sys.argv[1], int(sys.argv[2])
random.seed(11)
words = ["alpha", "beta", "gamma", "delta", "value", "return", "int", "for", "while", "if",
         "x", "y", "count", "(", ")", "{", "}", ";", "=", "+"]
per_folder = 100
for kind in ("bin", "txt"):
    left, right = os.path.join(work, kind, "left"), os.path.join(work, kind, "right")
    for i in range(count):
        folder = os.path.join(left, "d%03d" % (i // (per_folder * 10)), "s%02d" % (i // per_folder % 10))
        os.makedirs(folder, exist_ok=True)
        if kind == "bin":
            data = random.randbytes(random.randint(100, 8192))
        else:
            lines = (" ".join(random.choice(words) for _ in range(random.randint(1, 12)))
                     for _ in range(random.randint(3, 200)))
            data = ("\n".join(lines) + "\n").encode()
        with open(os.path.join(folder, "f%05d.%s" % (i, "dat" if kind == "bin" else "c")), "wb") as f:
            f.write(data)
    shutil.copytree(left, right, copy_function=shutil.copy2)
    paths = []
    for top, _, names in os.walk(right):
        paths.extend(os.path.join(top, name) for name in names)
    paths.sort()
    for path in random.sample(paths, len(paths) // 100):
        stat = os.stat(path)
        with open(path, "r+b") as f:
            f.seek(random.randrange(stat.st_size))
            f.write(b"\xff\x00" if kind == "bin" else b"Q\n")
            f.truncate(stat.st_size)
        os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
    for path in random.sample(paths, len(paths) // 200):
        if os.path.exists(path):
            os.remove(path)
    for i in range(len(paths) // 200):
        with open(os.path.join(right, "d000", "added%04d.dat" % i), "wb") as f:
            f.write(b"new\n")
PY

cd "$work"
mkdir empty-left empty-right
have_rsync=yes
command -v rsync >/dev/null 2>&1 || have_rsync=
rounds=${BENCH_ROUNDS:-7}
# A run records its wall seconds, CPU seconds (user + system) and peak KiB.
run() {
    name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time" | awk -v name="$name" '{ print name, $1, $2 + $3, $4 }' >>"$work/runs"
}
round() {
    run diff diff -rq bin/left bin/right
    run fast "$cli" folder -m:time,size bin/left bin/right
    run bin "$cli" folder -m:bin bin/left bin/right
    if [ -n "$have_rsync" ]; then
        run rsync rsync -rn --checksum bin/left/ bin/right/
        run crc "$cli" folder -m:crc bin/left bin/right
    fi
    run difftxt diff -rq txt/left txt/right
    run txt "$cli" folder -m:txt txt/left txt/right
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
round
: >"$work/runs"
for i in $(seq "$rounds"); do round; done
run base "$cli" folder -m:bin empty-left empty-right
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
# Of one command: median, best and worst wall time, median CPU time, peak KiB of the median run.
stats() {
    cpu=$(awk -v name="$1" '$1 == name { print $3 }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    awk -v name="$1" '$1 == name { print $2, $4 }' "$work/runs" | sort -n | awk -v cpu="$cpu" '
        { wall[NR] = $1; kib[NR] = $2 }
        END {
            middle = int((NR + 1) / 2)
            printf "%.2f %.2f %.2f %.2f %d\n", wall[middle], wall[1], wall[NR], cpu, kib[middle]
        }'
}
ratio() { echo "scale=2; $1 / $2" | bc; }
line() { printf '%-34s %6s s (%5s-%5s) cpu %5s s %7s KiB' "$@"; }
# The row of one command; with a peer's name, its ratios to that peer and the target.
row() {
    set -- "$1" "$2" "$3" "$4" $(stats "$2")
    line "$1" "$5" "$6" "$7" "$8" "$9"
    if [ -n "$3" ]; then
        set -- "$@" $(stats "$3")
        printf '   ratio %s, cpu %s (target <= %s)' "$(ratio "$5" "${10}")" \
            "$(ratio "$8" "${13}")" "$4"
    fi
    echo
}
# The files a command names as differing by content or presence, against diff -rq's.
agree() {
    "$cli" folder "$1" "$2/left" "$2/right" | sed -n 's/^Different  .\{27\}//p' | grep -v '/$' |
        sort >ours
    diff -rq "$2/left" "$2/right" | sed -n "s|^Files $2/left/\(.*\) and $2/right/.* differ\$|\1|p;
        s|^Only in $2/left/\(.*\): \(.*\)\$|\1/\2|p; s|^Only in $2/right/\(.*\): \(.*\)\$|\1/\2|p" |
        sort >theirs
    if cmp -s ours theirs; then echo "yes ($(wc -l <ours) files)"; else echo NO; fi
}

entries=$(find bin/left bin/right | wc -l)
printf '%s files per side, %s entries in both binary trees; median of %s rounds (best-slowest)\n' \
    "$files" "$entries" "$rounds"
printf 'load average before: %s, after: %s\n' "$load_before" "$load_after"
echo "random bytes:"
row "diff -rq" diff "" ""
row "quorvane-cli folder -m:time,size" fast diff 0.50
row "quorvane-cli folder -m:bin" bin diff 1.00
if [ -n "$have_rsync" ]; then
    row "rsync -rn --checksum" rsync "" ""
    row "quorvane-cli folder -m:crc" crc rsync 1.00
else
    echo "rsync is not installed: the CRC row needs it (apt-get install rsync)."
fi
echo "text:"
row "diff -rq" difftxt "" ""
row "quorvane-cli folder -m:txt" txt difftxt 2.00
set -- $(stats bin); bin_kib=$5
set -- $(stats base); base_kib=$5
printf 'memory above an empty comparison: %s bytes per entry\n' \
    "$(echo "($bin_kib - $base_kib) * 1024 / $entries" | bc)"
printf 'same differing files as diff -rq: -m:bin %s, -m:crc %s, -m:txt %s\n' \
    "$(agree -m:bin bin)" "$(agree -m:crc bin)" "$(agree -m:txt txt)"
