#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition: scripts/web.sh build | serve [PORT] | test | bench
#   build   builds it with emscripten into build-web/ (web/site/ and web/kavelo.html)
#   serve   builds it and serves web/site/ on 127.0.0.1 (PORT, 8000 by default; 0: any free one)
#   test    its end-to-end tests in headless Chromium; skipped when emscripten, node or
#           chromium is missing (KAVELO_WEB_REQUIRED=1 makes that a failure)
#   bench   its sizes, start-up time, key latency and idle cost in headless Chromium
source "$(dirname "$0")/common.sh"

KAVELO_WEB_BUILD=${KAVELO_WEB_BUILD:-$KAVELO_ROOT/build-web}
KAVELO_CHROMIUM=${KAVELO_CHROMIUM:-/usr/bin/chromium}
export KAVELO_WEB_BUILD KAVELO_CHROMIUM

kavelo_web_missing() {
  local why=""
  command -v emcmake >/dev/null 2>&1 || why="$why emscripten"
  command -v node >/dev/null 2>&1 || why="$why nodejs"
  [ -e /usr/share/consolefonts/default8x16.psf.gz ] || why="$why console-data"
  echo "$why"
}

kavelo_web_build() {
  local missing
  missing=$(kavelo_web_missing)
  if [ -n "$missing" ]; then
    echo "The web edition needs:$missing (sudo apt-get install$missing)" >&2
    return 1
  fi
  local gen=()
  if [ ! -f "$KAVELO_WEB_BUILD/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  emcmake cmake -S "$KAVELO_ROOT" -B "$KAVELO_WEB_BUILD" "${gen[@]}" -DKAVELO_TESTS=OFF >/dev/null
  cmake --build "$KAVELO_WEB_BUILD" -j"$(nproc 2>/dev/null || echo 2)"
}

# puppeteer-core, at the version the lock file names.
kavelo_web_node_modules() {
  local dir=$KAVELO_ROOT/tests/web
  if [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    command -v npm >/dev/null 2>&1 || { echo "npm is needed for the web tests (sudo apt-get install npm)" >&2; return 1; }
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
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
    port=${2:-8000}
    case "$port" in *[!0-9]*|'') echo "usage: ./run --web [PORT]" >&2; exit 2 ;; esac
    kavelo_web_build
    exec python3 - "$KAVELO_WEB_BUILD/web/site" "$port" <<'PY'
import functools, http.server, sys
root, port = sys.argv[1], int(sys.argv[2])
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
handler.func.extensions_map = {**handler.func.extensions_map, ".wasm": "application/wasm"}
with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
    print(f"Kurs w przegladarce: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C konczy)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PY
    ;;
  test|bench)
    missing=$(kavelo_web_missing)
    [ -z "$missing" ] || kavelo_web_skip "not installed:$missing"
    [ -x "$KAVELO_CHROMIUM" ] || kavelo_web_skip "no Chromium at $KAVELO_CHROMIUM"
    kavelo_web_node_modules || kavelo_web_skip "puppeteer-core could not be installed"
    kavelo_web_build
    if [ "$1" = test ]; then
      node --test --test-concurrency=1 "$KAVELO_ROOT/tests/web/"
    else
      node "$KAVELO_ROOT/bench/web_bench.js"
    fi
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | test | bench" >&2
    exit 2
    ;;
esac
