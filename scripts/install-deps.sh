#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its tools need, when they are missing.
# Usage: scripts/install-deps.sh [game|test|ci]
set -euo pipefail

kind=${1:-game}
packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libssl-dev libbullet-dev libsdl2-dev
  libimgui-dev libstb-dev libgl-dev libglm-dev libfmt-dev fonts-dejavu-core xdg-utils)
case "$kind" in
  game) ;;
  test) packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev) ;;
  ci) packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
    xvfb xauth clang-format mesa-utils libgl1-mesa-dri) ;;
  *) echo "usage: $0 [game|test|ci]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
