#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing, and
# any named on the command line.
set -euo pipefail
packages=(build-essential cmake pkg-config ccache libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev libzstd-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core
          # the package: icons rendered from the SVG, and Debian's own checks of the .deb
          librsvg2-bin lintian desktop-file-utils appstream)
# --list prints the packages and installs nothing (scripts/arm64.sh takes their -dev libraries).
if [ "${1:-}" = "--list" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi
missing=()
for p in "${packages[@]}" "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
