#!/bin/sh
# Builds the syntax colouring benchmark (optimised, like the program) in $BENCH_BUILD (default
# build-bench) and runs it. Not part of `make test`.
set -eu
bench_target=syntax_bench
. "$(dirname "$0")/../cli-setup.sh"
"$bench" "$work/generated.c"
