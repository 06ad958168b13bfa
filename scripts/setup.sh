#!/usr/bin/env bash
# Installs what Undercroft needs to build, play and test, from Debian's packages.
# Idempotent: does nothing when everything is already there. Needs root (or sudo) to install.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libopenal-dev
  nlohmann-json3-dev libcereal-dev libcli11-dev libstb-dev
  libgtest-dev clang-format
  fonts-dejavu-core
)
if [ "${UNDERCROFT_TEST_TOOLS:-0}" = 1 ]; then
  # The fuzz targets need clang with its sanitizer and fuzzer runtimes.
  packages+=(clang libclang-rt-14-dev)
  # scripts/window-cpu.sh measures a window on a virtual display.
  packages+=(xvfb xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
export DEBIAN_FRONTEND=noninteractive
run_root apt-get update -qq
run_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
