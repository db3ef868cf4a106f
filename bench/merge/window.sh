#!/bin/sh
# How the merge window opens the merge of run.sh's files (generate.sh): the time to its first
# painted screen (goal: under 2 s), a page of scrolling, and a move to the next conflict with a
# take, in the program's window on the offscreen platform. The program is built optimised in
# $BENCH_BUILD (default build-bench). Not part of `make test`.
set -eu
bench_target=ui_merge_bench
. "$(dirname "$0")/../ui-setup.sh"
. "$(dirname "$0")/generate.sh"
cat "$work"/*.txt >/dev/null
uptime
"$bench" "$work/local.txt" "$work/base.txt" "$work/remote.txt"
uptime
