#!/bin/sh
# Installs the Debian packages the build, the tests and the screenshots need.
# Idempotent: only missing packages are installed, so a second run takes a moment.
set -eu

PACKAGES="cmake ninja-build g++ make qt6-base-dev qt6-svg-dev libgl-dev libpugixml-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev libicu-dev diffutils xvfb xauth git desktop-file-utils \
libxml2-utils libxml2-dev subversion"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing packages:$missing" >&2
        echo "Run as root: apt-get update && apt-get install -y --no-install-recommends$missing" >&2
        exit 1
    fi
    SUDO="sudo"
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
