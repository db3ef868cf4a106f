#!/bin/sh
# Compares the colouring of this tree with that of a revision (default HEAD) over a corpus of
# generated lines and the project's own sources: every parser's blocks and cookies must be the
# same. Run it after changing a parser's walk. Usage: compare.sh [REVISION]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
revision=${1:-HEAD}
work=$(mktemp -d)
trap 'git -C "$root" worktree remove --force "$work/base" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git -C "$root" worktree add --detach "$work/base" "$revision" >/dev/null 2>&1

# Builds the dump of the tree at $1 into $2.
build_dump() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
        -DQUORVANE_BUILD_UI=OFF >/dev/null
    cmake --build "$2" --target quorvane_syntax >/dev/null
    g++ -std=c++20 -O2 -I"$2/include" "$root/bench/syntax/SyntaxDump.cpp" \
        "$2/src/syntax/libquorvane_syntax.a" "$2/src/folder/libquorvane_folder.a" \
        "$2/src/store/libquorvane_store.a" "$2/src/platform/libquorvane_platform.a" \
        -lpugixml -licuuc -lz -pthread -o "$2/syntax-dump"
}
build_dump "$work/base" "$work/base-build"
build_dump "$root" "${BENCH_BUILD:-$root/build-bench}"
corpus=$(find "$root/src" "$root/tests" -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
"$work/base-build/syntax-dump" $corpus >"$work/before.txt"
# shellcheck disable=SC2086
"${BENCH_BUILD:-$root/build-bench}/syntax-dump" $corpus >"$work/after.txt"
if grep -q "COOKIE WITHOUT BLOCKS DIFFERS" "$work/after.txt"; then
    echo "the cookie without blocks differs from the full parse:"
    grep -m5 "COOKIE WITHOUT BLOCKS DIFFERS" "$work/after.txt"
    exit 1
fi
if ! cmp -s "$work/before.txt" "$work/after.txt"; then
    echo "colouring differs from $revision:"
    diff "$work/before.txt" "$work/after.txt" | head -20
    exit 1
fi
echo "colouring equals $revision on $(wc -l <"$work/after.txt") lines"
