#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its benchmarks need.
# Only what is missing is installed; run as root or with sudo available.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libglm-dev libbox2d-dev libicu-dev
  libsdl2-dev libsdl2-ttf-dev libopenal-dev libgl-dev libgl1-mesa-dri
  libimgui-dev
  xvfb xauth
  sox python3-fonttools
  clang libclang-rt-14-dev lld ccache
  libsigc++-3.0-dev libboost-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
