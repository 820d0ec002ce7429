#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libfreetype-dev
libfontconfig-dev libmpg123-dev fonts-ipafont-gothic fonts-ipafont-mincho libgtest-dev libgmock-dev
libbenchmark-dev libpixman-1-0 lame mpg123 clang libclang-rt-dev clang-tidy clang-format"
# Packages named on the command line are needed too (fuzz.sh: clang and libFuzzer's runtime).
PACKAGES="$PACKAGES $*"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "Please install these packages with your system's package manager:$missing" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
