#!/bin/sh
# Installs the Debian packages that building, running and testing LAMBRO need.
# Runs apt-get only when a package is missing; uses sudo when not root.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev zlib1g-dev libgtest-dev googletest
console-setup-linux xvfb xauth xdotool ghostscript poppler-utils python3-cctbx python3-gemmi python3-spglib
clang-format gemmi-dev tao-pegtl-dev clang libclang-rt-14-dev libxy-dev libsdl2-image-dev libtiff-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
