# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by ./run, ./run-tests and .ci/run: make sure the Debian packages are there, then
# configure and build. Sourced, not run.
set -euo pipefail

KAVELO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Needed to build and test; the course cannot be built without them.
KAVELO_REQUIRED_PACKAGES="g++ cmake make pkg-config libncurses-dev libgtest-dev"
# Sound, the spelling check of the course files, the terminal tests and the PC font of the
# pixel screen; the build goes on without them, silently, without the spelling check, the
# terminal tests and the pixel screen.
KAVELO_OPTIONAL_PACKAGES="ninja-build libsdl2-dev libhunspell-dev hunspell-pl tmux procps console-data"

kavelo_missing() {
  local p missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

kavelo_apt() {
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    return 1
  fi
}

# kavelo_install_packages [--with-optional-required]: installs what is missing where it can.
kavelo_install_packages() {
  local strict=${1:-}
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "Not a Debian system: install a C++20 compiler, CMake, pkg-config, ncursesw and GoogleTest" \
         "(optionally SDL2, hunspell with a Polish dictionary, tmux) and run again." >&2
    return 0
  fi
  local required optional
  required=$(kavelo_missing $KAVELO_REQUIRED_PACKAGES)
  optional=$(kavelo_missing $KAVELO_OPTIONAL_PACKAGES)
  if [ "$strict" = "--all" ]; then required="$required$optional"; optional=""; fi
  local wanted="$required$optional"
  [ -n "${wanted// /}" ] || return 0
  echo "Installing:$wanted"
  if ! { kavelo_apt update -qq && kavelo_apt install -y -qq $wanted; } >/dev/null 2>&1; then
    if [ -n "${required// /}" ] && [ -n "$(kavelo_missing $required)" ]; then
      echo "These packages are needed and could not be installed (run as root or with sudo):" >&2
      echo "  sudo apt-get install$(kavelo_missing $required)" >&2
      exit 1
    fi
    local still
    still=$(kavelo_missing $optional)
    [ -z "${still// /}" ] || echo "Going on without:$still (sudo apt-get install$still)" >&2
  fi
}

# kavelo_build DIR [cmake options...]
kavelo_build() {
  local dir=$1
  shift
  local gen=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  cmake -S "$KAVELO_ROOT" -B "$dir" "${gen[@]}" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)"
}
