#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh COMMON.SH: what ./run --web and ./run-tests install for the web edition, and
# what they say when they cannot, on a made-up machine: apt is a stand-in that "installs" a
# package by creating what it provides, and nothing but that is on the PATH.
set -u
common=$1
failures=0

# case_ NAME MODE RIGHTS BRINGS_NPM REQUIRED PRESENT EXPECT_STATUS EXPECT_OUT [NOT_IN_OUT]
#   RIGHTS 1: root or sudo; BRINGS_NPM 1: the nodejs package brings npm and conflicts with
#   Debian's; PRESENT: the packages installed beforehand (!NAME: one apt cannot get; tried:
#   the install was tried before, by ./run-tests);
#   EXPECT_OUT: an extended regular expression for what is printed and what apt was asked,
#   the lines joined by "|"; NOT_IN_OUT: one that must not match.
case_() {
  local name=$1 mode=$2 rights=$3 brings=$4 required=$5 present=$6 status=$7 expect=$8
  local absent=${9:-}
  local tmp
  tmp=$(mktemp -d)
  mkdir "$tmp/bin"
  printf '#!/bin/sh\n' >"$tmp/bin/dpkg-query"
  ln -s "$(command -v chmod)" "$tmp/bin/chmod"
  chmod +x "$tmp/bin/dpkg-query"
  (
    source "$common"
    export KAVELO_CHROMIUM=$tmp/chromium KAVELO_PC_FONT=$tmp/font.psf.gz KAVELO_WEB_REQUIRED=$required
    provide() {
      local tool
      [ -z "$(eval echo "\${unavailable_${1//-/_}:-}")" ] || return 100
      case $1 in
        emscripten) tool=$tmp/bin/emcmake ;;
        nodejs) tool=$tmp/bin/node; [ "$brings" = 0 ] || : >"$tmp/bin/npm" ;;
        npm) [ "$brings" = 0 ] || return 100; tool=$tmp/bin/npm ;;
        python3) tool=$tmp/bin/python3 ;;
        chromium) tool=$tmp/chromium ;;
        console-data) tool=$tmp/font.psf.gz ;;
        *) return 100 ;;
      esac
      : >"$tool"
      chmod +x "$tmp"/bin/* "$tmp/chromium" 2>/dev/null || true
    }
    kavelo_apt() {
      echo "apt $*" >>"$tmp/out"
      [ "$rights" = 1 ] || return 1
      [ "$1" = install ] || return 0
      local p
      for p in "$@"; do
        case $p in install | -*) ;; *) provide "$p" || return 100 ;; esac
      done
    }
    for p in $present; do
      case $p in
        tried) export KAVELO_WEB_TRIED=1 ;;
        !*) eval "unavailable_${p#!}=1" ;;
        *) provide "$p" ;;
      esac
    done
    PATH=$tmp/bin
    kavelo_install_web_packages "$mode"
    echo "done; missing:$(kavelo_web_build_missing)$(kavelo_web_test_missing)"
  ) >>"$tmp/out" 2>&1
  local got=$?
  if [ "$got" != "$status" ] || ! grep -Eq "$expect" <(tr '\n' '|' <"$tmp/out") ||
     { [ -n "$absent" ] && grep -Eq "$absent" <(tr '\n' '|' <"$tmp/out"); }; then
    echo "FAIL: $name: status $got (wanted $status), output:"
    sed 's/^/    /' "$tmp/out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
  rm -rf "$tmp"
}

all="emscripten nodejs python3 console-data chromium npm"
build="emscripten nodejs python3 console-data"

case_ "all there: apt is not asked" test 1 0 0 "$all" 0 '^done; missing:\|$' 'apt'
case_ "fresh Debian: the build's part, the browser, npm after nodejs" test 1 0 0 "" 0 \
  'install -y -qq emscripten nodejs python3 console-data\|apt install -y -qq chromium\|apt install -y -qq npm\|done; missing:\|$'
case_ "a nodejs that brings npm: npm not asked for" test 1 1 0 "" 0 \
  'install -y -qq emscripten nodejs python3 console-data\|apt install -y -qq chromium\|done; missing:\|$' \
  'install -y -qq npm'
case_ "only npm missing" test 1 0 0 "$build chromium" 0 \
  '^Installing for the web edition: npm\|apt update -qq\|apt install -y -qq npm\|done; missing:\|$'
case_ "no chromium to be had: serving gets the rest" serve 1 0 0 "!chromium" 0 \
  'Going on without: chromium \(sudo apt-get install chromium\)\|done; missing: chromium\|$'
case_ "no root, tests: they go on without" test 0 0 0 "" 0 \
  'Going on without: emscripten nodejs python3 console-data chromium npm \(sudo apt-get install emscripten nodejs python3 console-data chromium npm\)\|done'
case_ "no root, tests required: the command, and a failure" test 0 0 1 "$build" 1 \
  'could not be installed \(run as root or with sudo\):\|  sudo apt-get install chromium npm\|$' 'done'
case_ "no root, serving: the command, and a failure" serve 0 0 0 "console-data chromium npm" 1 \
  '  sudo apt-get install emscripten nodejs python3\|$' 'done'
case_ "no root, serving without chromium: it serves" serve 0 0 0 "$build" 0 \
  'Going on without: chromium npm.*\|done; missing: chromium npm\|$'
case_ "tried before: neither apt nor the notice again" test 1 0 0 "tried $build" 0 \
  '^done; missing: chromium npm\|$' 'apt|Going on'
case_ "tried before, required: still the command" test 1 0 1 "tried $build" 1 \
  '^The web edition needs.*  sudo apt-get install chromium npm\|$' 'apt '

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
