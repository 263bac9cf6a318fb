#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition: scripts/web.sh build | serve [PORT] [--lan] | test | bench
#   build   builds it with emscripten into build-web/ (web/site/ and web/kavelo.html)
#   serve   installs what it needs, builds it and serves web/site/ gzipped on 127.0.0.1 (PORT,
#           8000 by default; 0: any free one), with --lan on every interface
#   test    installs what it needs, then its end-to-end tests in headless Chromium; skipped
#           when that cannot be installed (KAVELO_WEB_REQUIRED=1 makes that a failure)
#   bench   its sizes, start-up time, key latency and idle cost in headless Chromium
source "$(dirname "$0")/common.sh"

KAVELO_WEB_BUILD=${KAVELO_WEB_BUILD:-$KAVELO_ROOT/build-web}
KAVELO_CHROMIUM=${KAVELO_CHROMIUM:-/usr/bin/chromium}
export KAVELO_WEB_BUILD KAVELO_CHROMIUM

kavelo_web_build() {
  local missing
  missing=$(kavelo_web_build_missing)
  if [ -n "$missing" ]; then
    echo "The web edition needs:$missing (sudo apt-get install$missing)" >&2
    return 1
  fi
  local gen=()
  if [ ! -f "$KAVELO_WEB_BUILD/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  # KAVELO_PC_FONT: another 8x16 console font, as for cmake. What emcmake and cmake say is
  # shown only when they fail.
  local out
  out=$(emcmake cmake -S "$KAVELO_ROOT" -B "$KAVELO_WEB_BUILD" "${gen[@]}" -DKAVELO_TESTS=OFF \
    ${KAVELO_PC_FONT:+"-DKAVELO_PC_FONT=$KAVELO_PC_FONT"} 2>&1) || { echo "$out" >&2; return 1; }
  cmake --build "$KAVELO_WEB_BUILD" -j"$(nproc 2>/dev/null || echo 2)"
}

# The tests' npm packages (puppeteer-core), at the versions the lock file names: installed
# again when the lock file is newer than what npm last installed.
kavelo_web_node_modules() {
  local dir=$KAVELO_ROOT/tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "Installing the web tests' npm packages (tests/web/package-lock.json)"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

kavelo_web_usage() {
  echo "usage: ./run --web [PORT] [--lan]   (PORT 8000 unless given, 0: any free one;" \
       "--lan: open to the other machines of the network too)" >&2
  exit 2
}

kavelo_web_skip() {
  if [ "${KAVELO_WEB_REQUIRED:-0}" = 1 ]; then
    echo "The web tests cannot run: $1" >&2
    exit 1
  fi
  echo "Web tests skipped: $1"
  exit 0
}

case "${1:-build}" in
  build)
    kavelo_web_build
    ;;
  serve)
    port=8000 lan=()
    for arg in "${@:2}"; do
      case "$arg" in
        --lan) lan=(--lan) ;;
        *[!0-9]*|'') kavelo_web_usage ;;
        *) port=$arg ;;
      esac
    done
    [ "$port" -le 65535 ] 2>/dev/null || kavelo_web_usage
    kavelo_install_web_packages serve
    # A taken port is named now, not after the build.
    python3 "$KAVELO_ROOT/scripts/web_serve.py" --check "${lan[@]}" "$KAVELO_WEB_BUILD" "$port"
    kavelo_web_build
    exec python3 "$KAVELO_ROOT/scripts/web_serve.py" "${lan[@]}" "$KAVELO_WEB_BUILD/web/site" "$port"
    ;;
  test|bench)
    kavelo_install_web_packages test
    missing="$(kavelo_web_build_missing)$(kavelo_web_test_missing)"
    [ -z "$missing" ] || kavelo_web_skip "not installed:$missing"
    kavelo_web_node_modules || kavelo_web_skip "puppeteer-core could not be installed"
    kavelo_web_build
    if [ "$1" = test ]; then
      # The module with its functions' names, for the check of web/asyncify_remove.txt.
      cmake --build "$KAVELO_WEB_BUILD" --target kavelo_web_names
      node --test --test-concurrency=1 "$KAVELO_ROOT/tests/web/"
    else
      node "$KAVELO_ROOT/bench/web_bench.js"
    fi
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] [--lan] | test | bench" >&2
    exit 2
    ;;
esac
