#!/bin/sh
# Installs the Debian packages the build, the tests and the screenshots need.
# Idempotent: only missing packages are installed, so a second run takes a moment.
set -eu

PACKAGES="cmake ninja-build g++ make qt6-base-dev libgl-dev libpugixml-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev diffutils xvfb xauth"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
