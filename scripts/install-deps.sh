#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its tools need, when they are missing.
# Usage: scripts/install-deps.sh [game|test|ci]
# A fresh machine often runs its own package updates at boot: while another package manager holds
# the package locks this waits, up to MD_APT_LOCK_WAIT seconds (default 600), then gives up.
set -euo pipefail

kind=${1:-game}
packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libbullet-dev libsdl2-dev
  libimgui-dev libstb-dev zlib1g-dev libgl-dev libglm-dev libfmt-dev fonts-dejavu-core xdg-utils)
case "$kind" in
  game) ;;
  test) packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev python3) ;;
  ci) packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev python3 clang-14
    libclang-rt-14-dev xvfb xauth clang-format mesa-utils libgl1-mesa-dri) ;;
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
lock_wait=${MD_APT_LOCK_WAIT:-600}
deadline=$((SECONDS + lock_wait))
waiting=

# apt-get with the arguments, under sudo when needed, in the C locale so that its messages can be
# read. It waits for the dpkg lock itself (DPkg::Lock::Timeout) but fails at once on the lock of
# the package lists, so a failure for a lock is tried again until the deadline; any other failure
# is final.
apt_get() {
  local errors status left
  errors=$(mktemp)
  while :; do
    left=$((deadline > SECONDS ? deadline - SECONDS : 0))
    status=0
    "${sudo_cmd[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      echo "error: another package manager still holds the package locks after ${lock_wait} s;" \
        "run this again once it has finished" >&2
      return 1
    fi
    if [ -z "$waiting" ]; then
      echo "Another package manager holds the package locks; waiting for it, up to ${lock_wait} s" >&2
      waiting=1
    fi
    sleep 1
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
