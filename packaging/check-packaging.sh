#!/bin/sh
# Checks the packaging files with the desktop's own validators and that an install into a
# staging folder holds every file the README names.
# Usage: check-packaging.sh BUILD_DIR [FURTHER_INSTALLED_FILE...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$here/quorvane.desktop"
else
    echo "desktop-file-validate is not installed; the desktop entry was not validated" >&2
fi
xmllint --noout "$here/quorvane-comparison.xml" "$here/quorvane.svg" "$here/quorvane-symbolic.svg"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
prefix=$stage/usr/local
missing=0
for file in bin/quorvane-shell bin/quorvane-svn-diff bin/quorvane-svn-merge bin/quorvane-cli lib/libquorvane-shell.so \
    share/applications/quorvane.desktop share/mime/packages/quorvane.xml \
    share/icons/hicolor/scalable/apps/quorvane.svg \
    share/icons/hicolor/symbolic/apps/quorvane-symbolic.svg; do
    if [ ! -e "$prefix/$file" ]; then
        echo "not installed: $file" >&2
        missing=1
    fi
done
# Further files the build makes (the program once its window is built, the help pages).
for file in "$@"; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; missing=1; }
done
# The installed command finds its library in the prefix, not in the build folder.
LD_LIBRARY_PATH= "$prefix/bin/quorvane-shell" --help >/dev/null
[ "$missing" -eq 0 ] && echo "packaging: files valid, install complete"
