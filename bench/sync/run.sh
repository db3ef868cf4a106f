#!/bin/sh
# Benchmark of quorvane-cli sync against GNU cp -a on a generated tree (default 20,000 files
# in 200 folders) in $TMPDIR or /tmp: a mirror into an empty folder copies every file, which
# cp -a does too; then a second mirror after 1% of the files changed, against cp -a -u. The
# results are checked with diff -r. quorvane-cli is built optimised in $BENCH_BUILD (default
# build-bench). Not part of `make test`.
set -eu
files=${BENCH_FILES:-20000}
. "$(dirname "$0")/../cli-setup.sh"

python3 - "$work" "$files" <<'PY'
import os, random, sys
work, count = sys.argv[1], int(sys.argv[2])
random.seed(5)
for i in range(count):
    folder = os.path.join(work, "left", "d%03d" % (i // 100))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.dat" % i), "wb") as f:
        f.write(random.randbytes(random.randint(100, 8192)))
PY
cd "$work"
mkdir right theirs

# Wall time in seconds of one run.
seconds() {
    /usr/bin/time -f "%e" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time"
}
ratio() { echo "scale=2; $1 / $2" | bc; }
# Changes 1% of the left files (contents and a newer time).
touch_some() {
    find left -type f | sort | awk 'NR % 100 == 0' | while read -r path; do
        printf 'changed' >>"$path"
    done
}

cp_s=$(seconds cp -a left/. theirs/)
sync_s=$(seconds "$cli" sync --rule=mirror-right -m:time,size left right)
first=yes
diff -r left right >/dev/null || first=NO

sleep 1
touch_some
cpu_s=$(seconds cp -a -u left/. theirs/)
resync_s=$(seconds "$cli" sync --rule=mirror-right -m:time,size left right)
second=yes
diff -r left right >/dev/null || second=NO

printf '%s files\n' "$files"
printf '%-44s %8s s\n' "cp -a (into an empty folder)" "$cp_s"
printf '%-44s %8s s   ratio %s   right equals left: %s\n' "quorvane-cli sync --rule=mirror-right" \
    "$sync_s" "$(ratio "$sync_s" "$cp_s")" "$first"
printf '%-44s %8s s\n' "cp -a -u (1% changed)" "$cpu_s"
printf '%-44s %8s s   ratio %s   right equals left: %s\n' "quorvane-cli sync (1% changed)" \
    "$resync_s" "$(ratio "$resync_s" "$cpu_s")" "$second"
