#!/usr/bin/env bash
# Installs the Debian packages Vaultrex needs when any is missing, as root
# directly or else through sudo. Safe to run again: it installs nothing twice.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libgtest-dev
  libsdl2-mixer-dev timgm6mb-soundfont
  espeak-ng sox
  xvfb xauth xdotool fonts-dejavu-core fonts-liberation2
  clang clang-format libclang-rt-14-dev
  appstream desktop-file-utils dpkg-dev imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${run[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
