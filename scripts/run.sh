#!/bin/sh
# What `make run` starts, given the build folder: the program on the bundled examples when
# there is a display and the program exists; otherwise the headless front end shows what
# the program would open for the examples and the differences of two of their files.
set -eu
build="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
left="$root/examples/left"
right="$root/examples/right"

if [ -x "$build/src/ui/quorvane" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/src/ui/quorvane" "$left" "$right"
fi

cli="$build/src/cli/quorvane-cli"
echo "== quorvane-cli settings"
"$cli" settings
echo
echo "== quorvane-cli session $left $right"
"$cli" session "$left" "$right"
echo
echo "== quorvane-cli folder $left $right"
"$cli" folder "$left" "$right" || [ $? -eq 1 ]
echo
echo "== quorvane-cli diff --unified $left/src/main.c $right/src/main.c"
"$cli" diff --unified "$left/src/main.c" "$right/src/main.c" || [ $? -eq 1 ]
echo
report="${TMPDIR:-/tmp}/quorvane-examples-report.html"
"$cli" report -o "$report" "$left" "$right" || [ $? -eq 1 ]
echo "== The folder comparison report is in $report"
