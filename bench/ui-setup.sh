# Sourced by the benchmarks of the program's window, after setting $bench_target: builds that
# target optimised in $BENCH_BUILD (default build-bench) as $bench, and makes a scratch folder
# $work, removed on exit, that also holds a fresh, empty settings home; the window runs on the
# offscreen platform.
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BENCH_BUILD:-$root/build-bench}
mkdir -p "$out"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    >/dev/null
cmake --build "$out" --target "$bench_target" >/dev/null
bench=$out/bench/$bench_target

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUORVANE_REGISTRY="$work/registry.reg" XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work"
export QT_QPA_PLATFORM=offscreen
