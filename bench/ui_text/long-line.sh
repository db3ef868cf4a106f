#!/bin/sh
# How the text comparison window copes with a pair of files of one long line each ($BENCH_MB
# megabytes, default 100; plain text with a changed word in the middle and near the end, or
# with BENCH_MIXED=1 text with tabs and wide characters, whose columns are not its bytes), on
# the offscreen platform: the time to the first painted screen, the caret to the line's end
# and back, pages sideways, a typed key, the same with the line wrapped (pages down, its end
# and back, a typed key), and the peak memory against the two files' size
# (goals: open under 5 s, each key and page under 100 ms, peak at most 5 x the files). Run
# `uptime` beside it on a shared machine. Not part of `make test`.
set -eu
megabytes=${BENCH_MB:-100}
bench_target=ui_text_bench
. "$(dirname "$0")/../ui-setup.sh"

python3 - "$work" "$megabytes" "${BENCH_MIXED:-0}" <<'PY'
import sys
work, size, mixed = sys.argv[1], int(sys.argv[2]) << 20, sys.argv[3] == "1"
phrase = "lorem ipsum\tdolor \u6f22\u5b57 sit amet ".encode() if mixed else b"lorem ipsum dolor sit amet "
words = (phrase * ((size // len(phrase)) + 1))[:size]
while words[-1] >= 0x80:  # cut at a character's start
    words = words[:-1]
with open(work + "/left.txt", "wb") as left:
    left.write(words + b"\n")
changed = bytearray(words)
for at in (size // 2, size - 100):
    while any(byte >= 0x80 for byte in changed[at:at + 5]):
        at += 1
    changed[at:at + 5] = b"CHANG"
with open(work + "/right.txt", "wb") as right:
    right.write(bytes(changed) + b"\n")
PY
uptime
"$bench" --long-line "$work/left.txt" "$work/right.txt"
uptime
