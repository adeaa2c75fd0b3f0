#!/usr/bin/env bash
# Installs the Debian packages vtfont builds and tests with.
set -euo pipefail
packages=(
  build-essential cmake
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev unifont
  time
  libsdl2-dev
  libx11-dev xvfb xdotool
  clang-14 libclang-rt-14-dev valgrind
  clang-format git
  nlohmann-json3-dev
  libfreetype-dev zlib1g-dev
  xfonts-utils xfonts-75dpi xfonts-terminus console-setup-linux fonts-terminus-otb
  pcf2bdf bdfresize fontconfig kbd ncompress otf2bdf fonts-dejavu-core
  xauth x11-utils fonts-wine xfonts-base
  fonts-noto-color-emoji
  man-db pkgconf dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
