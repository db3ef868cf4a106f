#!/bin/sh
# How the text comparison window keeps up with a big pair of files: a generated pair of
# $BENCH_LINES lines (default 2,000,000, tab-indented code-like lines, one line in 400
# changed, inserted or removed on the right) opened in the program's window on the offscreen
# platform; prints the time to the first painted screen, the paint time per page and after a
# jump to the end, the time per typed key, Enter and joining Backspace, unwrapped and wrapped,
# and the time of a Replace All of many matches. Times are wall and UI-thread CPU: run `uptime`
# beside it on a shared machine. The program is built optimised in $BENCH_BUILD (default
# build-bench). Not part of `make test`.
set -eu
lines=${BENCH_LINES:-2000000}
bench_target=ui_text_bench
. "$(dirname "$0")/../ui-setup.sh"

python3 - "$work" "$lines" <<'PY'
import random, sys
work, count = sys.argv[1], int(sys.argv[2])
random.seed(7)
with open(work + "/left.c", "w") as left, open(work + "/right.c", "w") as right:
    for index in range(count):
        line = "\t\tint value%d = compute(value%d, \"item %d of the list\"); /* step */\n" % (
            index % 100, (index * 7) % 100, index)
        left.write(line)
        roll = random.random()
        if roll < 0.001:
            right.write(line.replace("compute", "recompute"))
        elif roll < 0.002:
            right.write(line + "\t\tlog(value%d);\n" % (index % 100))
        elif roll >= 0.0025:
            right.write(line)
PY
uptime
"$bench" "$work/left.c" "$work/right.c"
uptime
