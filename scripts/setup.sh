#!/usr/bin/env bash
# Shared set-up of the two project commands: makes sure the Debian packages
# the game needs are installed. As root it installs what is missing with
# apt-get; otherwise it prints the one apt-get line to run and fails.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

OSTREL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  desktop-file-utils appstream
  libsdl2-dev xvfb
  dbus-daemon
  python3
  build-essential dpkg-dev debhelper lintian
)

ostrel_missing_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# ostrel_install PACKAGE... : install the given packages if any is missing.
ostrel_install() {
  local missing
  missing=$(ostrel_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "ostrel needs these Debian packages. Run, then try again:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # The package lists of a fresh machine may be empty or stale.
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

ostrel_setup() {
  ostrel_install "${OSTREL_PACKAGES[@]}"
}

# ostrel_build DIR [cmake options...]: configure (once) and build.
ostrel_build() {
  local dir=$1
  shift
  cmake -S "$OSTREL_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

OSTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
