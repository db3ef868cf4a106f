# Sourced by the benchmarks that run quorvane-cli or a program of their own: builds
# quorvane-cli and $bench_target (if set) optimised (with assertions, as the program ships) in
# $BENCH_BUILD (default build-bench) as $cli and $bench, and makes a scratch folder $work,
# removed on exit, that also holds a fresh, empty settings home.
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BENCH_BUILD:-$root/build-bench}
mkdir -p "$out"

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 \
    -DQUORVANE_BUILD_UI=OFF >/dev/null
cmake --build "$out" --target quorvane-cli ${bench_target:-} >/dev/null
cli=$out/src/cli/quorvane-cli
bench=$out/bench/${bench_target:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUORVANE_REGISTRY="$work/registry.reg" XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work"
export LC_ALL=C
