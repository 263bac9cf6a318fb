#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# rebuild_test.sh CMAKE SOURCE GENERATOR CXX: configuring again, as ./run and ./run --web do on
# every start, and building with nothing changed must rebuild nothing: the converted PC font
# and the course files stay as they are, so no program is relinked.
set -u
cmake=$1 src=$2 gen=$3 cxx=$4
[ -e /usr/share/consolefonts/default8x16.psf.gz ] || { echo "no console font: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
configure() {
  "$cmake" -S "$src" -B "$tmp" -G "$gen" -DCMAKE_CXX_COMPILER="$cxx" -DKAVELO_TESTS=OFF \
    >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log"; exit 1; }
}
build() {
  "$cmake" --build "$tmp" -j2 --target kavelo_pixels course_files >"$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log"; exit 1; }
}
configure
build
configure
build
if grep -E 'Converting|Building|Linking' "$tmp/build.log"; then
  echo "FAIL: the second build with nothing changed did the work above again"
  exit 1
fi
echo "second build: nothing rebuilt"
