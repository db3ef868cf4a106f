#!/bin/sh
# Side-by-side benchmark of the line difference engine against GNU diff -H on generated
# data in $TMPDIR or /tmp: once through a small driver that feeds the engine the file bytes,
# once through `quorvane-cli diff`, which loads the files as the program does. Both are built
# optimised (with assertions, as the program ships) in $BENCH_BUILD (default build-bench).
# Not part of `make test`.
set -eu
bench_target=diff_bench
. "$(dirname "$0")/../cli-setup.sh"

echo "The engine alone (files read as bytes):"
"$bench"
echo
echo "quorvane-cli diff:"
"$bench" --tool "$cli" diff --
