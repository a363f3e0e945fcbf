#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Tessaly.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins
  libgtest-dev libmagick++-6.q16-dev
  qt6-svg-dev libemf2svg-dev libuemf-dev libcsv-dev
  fonts-liberation fonts-wine fonts-symbola fonts-lohit-deva fontconfig
  xvfb xauth
  cups cups-client libcups2-dev printer-driver-cups-pdf poppler-utils
  clang libclang-rt-14-dev
  libzint-dev libzxing-dev
  shared-mime-info dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
