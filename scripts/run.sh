#!/bin/sh
# What `make run` starts, given the build folder: the program on the bundled examples when
# there is a display and the program exists, otherwise the headless front end.
set -eu
build="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -x "$build/src/ui/quorvane" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/src/ui/quorvane" "$root/examples/left" "$root/examples/right"
fi
exec "$build/src/cli/quorvane-cli" settings
