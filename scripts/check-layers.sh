#!/bin/sh
# Fails when a file includes a header of a library above its own, reaches into another
# library's internals, or includes Qt outside src/ui. The libraries, lowest first; the front
# ends (cli, shellext, ui) may include any of them.
set -u
cd "$(dirname "$0")/.."

LAYERS="platform store folder app syntax text hex fileops report"

rank() {
    i=0
    for layer in $LAYERS; do
        if [ "$layer" = "$1" ]; then
            echo "$i"
            return
        fi
        i=$((i + 1))
    done
    echo 99 # a front end
}

check_library() {
    lib=$1
    own=$(rank "$lib")
    find "src/$lib" -name '*.h' -o -name '*.cpp' | xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    while IFS= read -r line; do
        file=${line%%:*}
        header=$(echo "${line#*:}" | sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*)[">].*/\1/')
        case "$header" in
        Q* | Qt*/* | qt*/*)
            if [ "$lib" != ui ]; then echo "$file: includes Qt ($header) outside src/ui"; fi
            continue ;;
        */*) ;;
        *) continue ;;
        esac
        other=${header%%/*}
        if [ ! -d "src/$other" ] || [ "$other" = "$lib" ]; then continue; fi
        case "$header" in
        */internal/*) echo "$file: includes the internals of $other ($header)" ;;
        esac
        if [ "$(rank "$other")" -gt "$own" ]; then
            echo "$file: $lib includes $header from the higher library $other"
        fi
    done
}

faults=$(for dir in src/*/; do check_library "$(basename "$dir")"; done)
if [ -n "$faults" ]; then
    echo "$faults" >&2
    exit 1
fi
echo "layers: every include points down, Qt only in src/ui"
