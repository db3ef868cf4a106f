#!/bin/sh
# How the hex comparison window keeps up with two big files: a pair of sparse files of
# $BENCH_GIB GiB (default 10) with a few hundred scattered differing bytes, and an equal pair
# of the same size, opened in the program's window on the offscreen platform; prints the time
# to the first painted screen, the paint time per page (Page Down, thumb to 50 % and 100 %),
# the time per typed key with AutoRecompare on, the longest gap of a 5 ms UI timer during a
# pass and a search, and the pass time on the equal pair beside `cmp`'s. Times are wall and
# UI-thread CPU: run `uptime` beside it on a shared machine. Not part of `make test`.
set -eu
gib=${BENCH_GIB:-10}
bench_target=ui_hex_bench
. "$(dirname "$0")/../ui-setup.sh"

python3 - "$work" "$gib" <<'PY'
import os, random, sys
work, gib = sys.argv[1], int(sys.argv[2])
size = gib << 30
random.seed(7)
for name in ("left.bin", "right.bin", "equal-left.bin", "equal-right.bin"):
    with open(os.path.join(work, name), "wb") as f:
        f.truncate(size)
with open(os.path.join(work, "right.bin"), "r+b") as f:
    for _ in range(300):
        f.seek(random.randrange(size))
        f.write(bytes([random.randrange(1, 256)]))
PY
uptime
"$bench" "$work/left.bin" "$work/right.bin" "$work/equal-left.bin" "$work/equal-right.bin"
start=$(date +%s%N)
cmp "$work/equal-left.bin" "$work/equal-right.bin" && echo "cmp on the equal pair:             $(( ($(date +%s%N) - start) / 1000000 )) ms"
uptime
