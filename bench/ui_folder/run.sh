#!/bin/sh
# How the folder comparison window keeps up with a big comparison: a generated pair of trees
# (default 100,000 files in 1,000 folders, about 4% differing or one-sided) compared whole in
# the program's window on the offscreen platform; prints the pause of the UI thread during the
# run, the first paint, model rows per second and the paint time per page. The program is
# built optimised in $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
files=${BENCH_FILES:-100000}
bench_target=ui_folder_bench
. "$(dirname "$0")/../ui-setup.sh"

python3 - "$work" "$files" <<'PY'
import os, random, sys
work, count = sys.argv[1], int(sys.argv[2])
random.seed(7)
per_folder = 100
for index in range(count):
    rel = os.path.join("d%03d" % (index // per_folder // 10), "s%d" % (index // per_folder % 10),
                       "f%05d.txt" % index)
    roll = random.random()
    for side in ("left", "right"):
        if (roll < 0.01 and side == "right") or (0.01 <= roll < 0.02 and side == "left"):
            continue
        path = os.path.join(work, side, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(rel + ("\nchanged\n" if 0.02 <= roll < 0.04 and side == "right" else "\n"))
        os.utime(path, (1700000000, 1700000000))
PY
"$bench" "$work/left" "$work/right"
