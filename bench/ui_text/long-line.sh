#!/bin/sh
# How the text comparison window copes with a pair of files of one long line each ($BENCH_MB
# megabytes, default 100; plain text with a changed word in the middle and near the end), on
# the offscreen platform: the time to the first painted screen, the caret to the line's end
# and back, pages sideways, a typed key, and the peak memory against the two files' size
# (goals: open under 5 s, each key and page under 100 ms, peak at most 5 x the files). Run
# `uptime` beside it on a shared machine. Not part of `make test`.
set -eu
megabytes=${BENCH_MB:-100}
bench_target=ui_text_bench
. "$(dirname "$0")/../ui-setup.sh"

python3 - "$work" "$megabytes" <<'PY'
import sys
work, size = sys.argv[1], int(sys.argv[2]) << 20
words = (b"lorem ipsum dolor sit amet " * ((size // 27) + 1))[:size]
with open(work + "/left.txt", "wb") as left:
    left.write(words + b"\n")
changed = bytearray(words)
for at in (size // 2, size - 100):
    changed[at:at + 5] = b"CHANG"
with open(work + "/right.txt", "wb") as right:
    right.write(bytes(changed) + b"\n")
PY
uptime
"$bench" --long-line "$work/left.txt" "$work/right.txt"
uptime
