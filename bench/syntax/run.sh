#!/bin/sh
# Builds the syntax colouring benchmark (optimised, like the program) in $BENCH_BUILD (default
# build-bench) and runs it. Not part of `make test`.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BENCH_BUILD:-$root/build-bench}
mkdir -p "$out"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DQUORVANE_BUILD_UI=OFF >/dev/null
cmake --build "$out" --target quorvane_text >/dev/null
g++ -std=c++20 -O2 -I"$out/include" "$root/bench/syntax/SyntaxBench.cpp" \
    "$out/src/text/libquorvane_text.a" "$out/src/syntax/libquorvane_syntax.a" \
    "$out/src/folder/libquorvane_folder.a" "$out/src/store/libquorvane_store.a" \
    "$out/src/platform/libquorvane_platform.a" -lpugixml -licuuc -lz -pthread -o "$out/syntax-bench"
"$out/syntax-bench" "$(mktemp -u).c"
