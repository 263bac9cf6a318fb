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

# The web edition: emscripten builds it (python3 runs emcc, node its build tools), the font
# comes from console-data, python3 serves it; its browser tests drive chromium with
# puppeteer-core, which npm installs into tests/web. All are looked for by what they provide,
# since a newer nodejs package brings its own npm and conflicts with Debian's, and emscripten
# may come from elsewhere.
kavelo_web_build_missing() {
  local missing=""
  command -v emcmake >/dev/null 2>&1 || missing="$missing emscripten"
  command -v node >/dev/null 2>&1 || missing="$missing nodejs"
  command -v python3 >/dev/null 2>&1 || missing="$missing python3"
  [ -e "${KAVELO_PC_FONT:-/usr/share/consolefonts/default8x16.psf.gz}" ] || missing="$missing console-data"
  echo "$missing"
}
kavelo_web_test_missing() {
  local missing=""
  [ -x "${KAVELO_CHROMIUM:-/usr/bin/chromium}" ] || missing="$missing chromium"
  command -v npm >/dev/null 2>&1 || missing="$missing npm"
  echo "$missing"
}

# kavelo_install_web_packages serve|test: installs what the web edition and its tests need,
# as kavelo_install_packages does. What serving needs must be there; the tests go on without
# their part (and are skipped) unless KAVELO_WEB_REQUIRED=1.
kavelo_install_web_packages() {
  local mode=$1 wanted still needed=""
  wanted="$(kavelo_web_build_missing)$(kavelo_web_test_missing)"
  [ -n "${wanted// /}" ] || return 0
  # Tried once already (./run-tests before scripts/web.sh test): sudo is not asked again.
  if [ "${KAVELO_WEB_TRIED:-0}" != 1 ] && command -v dpkg-query >/dev/null 2>&1; then
    echo "Installing for the web edition:$wanted"
    # One part at a time, so that a browser that cannot be had leaves the build its tools;
    # npm after nodejs, since a nodejs that brings its own npm conflicts with Debian's.
    if kavelo_apt update -qq >/dev/null 2>&1; then
      local build
      build=$(kavelo_web_build_missing)
      [ -z "${build// /}" ] || kavelo_apt install -y -qq $build >/dev/null 2>&1 || true
      [ -x "${KAVELO_CHROMIUM:-/usr/bin/chromium}" ] ||
        kavelo_apt install -y -qq chromium >/dev/null 2>&1 || true
      hash -r
      command -v npm >/dev/null 2>&1 || kavelo_apt install -y -qq npm >/dev/null 2>&1 || true
      hash -r
    fi
  fi
  still="$(kavelo_web_build_missing)$(kavelo_web_test_missing)"
  [ -n "${still// /}" ] || return 0
  local told=${KAVELO_WEB_TRIED:-0}
  export KAVELO_WEB_TRIED=1
  if [ "$mode" = serve ]; then
    needed=$(kavelo_web_build_missing)
  elif [ "${KAVELO_WEB_REQUIRED:-0}" = 1 ]; then
    needed=$still
  fi
  if [ -n "${needed// /}" ]; then
    if command -v dpkg-query >/dev/null 2>&1; then
      echo "The web edition needs these packages and they could not be installed" \
           "(run as root or with sudo):" >&2
      echo "  sudo apt-get install$still" >&2
    else
      echo "Not a Debian system: install$still (Debian's names) and run again." >&2
    fi
    exit 1
  fi
  [ "$told" = 1 ] || echo "Going on without:$still (sudo apt-get install$still)" >&2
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
