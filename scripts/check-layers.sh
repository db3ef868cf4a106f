#!/bin/sh
# Fails when a file includes a header of a library its own library does not link (directly or
# through the libraries it links), reaches into another library's internals, or includes Qt
# outside src/ui. What a library may include is read from the links its CMakeLists.txt
# declares, so the layering is written down once, where the build uses it.
set -u
cd "$(dirname "$0")/.."

# The project's libraries that src/$1's own target names in its link calls.
declared_links() {
    target=quorvane_$1
    [ "$1" = cli ] && target=quorvane-cli
    tr '\n' ' ' <"src/$1/CMakeLists.txt" |
        grep -oE "(quorvane_add_library\($1 |target_link_libraries\($target )[^)]*" |
        sed -E 's/^[a-z_]+\([^ ]+ //' | grep -oE 'quorvane_[a-z]+' | sed 's/^quorvane_//' | grep -vx "$1" | sort -u
}

# src/$1 and every library it reaches through its links, between spaces.
reachable() {
    seen=" $1 "
    todo=$1
    while [ -n "$todo" ]; do
        next=""
        for lib in $todo; do
            for link in $(declared_links "$lib"); do
                case "$seen" in
                *" $link "*) ;;
                *) seen="$seen$link " next="$next $link" ;;
                esac
            done
        done
        todo=$next
    done
    echo "$seen"
}

check_library() {
    lib=$1
    allowed=$(reachable "$lib")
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
        case "$allowed" in
        *" $other "*) ;;
        *) echo "$file: includes $header, but $lib does not link quorvane_$other" ;;
        esac
    done
}

faults=$(for dir in src/*/; do check_library "$(basename "$dir")"; done)
if [ -n "$faults" ]; then
    echo "$faults" >&2
    exit 1
fi
echo "layers: every include is of a linked library, Qt only in src/ui"
