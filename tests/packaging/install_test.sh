#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh CMAKE BUILD COURSEDIR BINDIR: the build installed under DESTDIR into a
# prefix of its own: the layout, the launcher from there, through a link and without its
# course folder, and a run in a real terminal to the title screen and out with F4.
cmake=$1 build=$2 coursedir=$3 bindir=$4
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$build/disk/intro" ] && [ -x "$build/disk/KAVELO.PIC" ] || { echo "no programs built"; exit 77; }
tmp=$(mktemp -d) || exit 1
trap 'tmux -S "$tmp/tmux" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
prefix="/opt/kavelo test"
root=$tmp/root
DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "install"
top=$root$prefix
course=$top/$coursedir
launcher=$top/$bindir/kavelo

# Machine code only in the course folder, beside its files; nothing under share/ runs.
for f in intro KAVELO.PIC; do [ -x "$course/$f" ] || fail "$coursedir/$f is not installed"; done
for f in I TYTUL.TXT witamcie.txt; do [ -f "$course/$f" ] || fail "$coursedir/$f is not installed"; done
[ -z "$(find "$top/share" -type f -perm -u+x)" ] || fail "programs under share/: $(find "$top/share" -type f -perm -u+x)"
[ -z "$(find "$course" -type l)" ] || fail "links in the course folder"
cmp -s "$top/share/doc/kavelo/COPYING" "$(dirname "$0")/../../COPYING" || fail "no licence beside the documentation"
ls "$top/share/man/man1/kavelo.1"* >/dev/null 2>&1 || fail "no manual page"
ls "$top/share/man/pl/man1/kavelo.1"* >/dev/null 2>&1 || fail "no Polish manual page"
# The metadata, the desktop entry it launches and the icon, as installed together.
if command -v appstreamcli >/dev/null 2>&1; then
  out=$(appstreamcli validate-tree --no-net --no-color "$top" 2>&1) ||
    fail "appstreamcli validate-tree: $out"
fi

# The launcher runs the installed programs with the options it was given.
"$launcher" --version | grep -q '^kavelo (KAVELO) ' || fail "kavelo --version"
"$launcher" --version | grep -q 'GPL 3' || fail "kavelo --version names no licence"
# Every message names kavelo, never the program behind it, and the help names the course
# folder the files are read from.
for help in --help -h; do
  out=$("$launcher" $help 2>&1) || fail "kavelo $help failed: $out"
  echo "$out" | grep -q -- '--mute' || fail "kavelo $help does not reach the intro: $out"
  echo "$out" | head -n 1 | grep -q '^Uzycie: kavelo ' || fail "kavelo $help names another command: $out"
  echo "$out" | grep -qxF "  $course" || fail "kavelo $help does not name $course: $out"
  # An 80-column terminal wraps a line of 80; only the folder's own line may be longer.
  long=$(echo "$out" | grep -vxF "  $course" | awk 'length($0) > 79')
  [ -z "$long" ] || fail "kavelo $help has lines over 79 columns: $long"
  echo "$out" | grep -q 'biezacego' && fail "kavelo $help speaks of the current folder: $out"
done
out=$("$launcher" --mute --no-such-option 2>&1)
[ $? -eq 2 ] || fail "an unknown option is not refused"
echo "$out" | head -n 1 | grep -qx "kavelo: nieznana opcja '--no-such-option' / unknown option" ||
  fail "the refusal does not name kavelo: $out"
echo "$out" | grep -q 'intro' && fail "the refusal names the intro: $out"
# What the programs say once they run (here: not started in a terminal) names kavelo too.
out=$("$launcher" --mute </dev/null 2>&1)
[ $? -eq 1 ] || fail "kavelo ran without a terminal: $out"
echo "$out" | grep -q '^kavelo: ' || fail "the programs' message does not name kavelo: $out"
mkdir "$tmp/elsewhere" && ln -s "$launcher" "$tmp/elsewhere/kavelo"
"$tmp/elsewhere/kavelo" --help | grep -q -- '--mute' || fail "kavelo through a link"

# Without its course folder, or a program in it, it says what is missing.
mv "$course/intro" "$tmp/intro"
out=$("$launcher" 2>&1) && fail "ran without the intro"
echo "$out" | grep -q "intro" || fail "no word of the missing intro: $out"
mv "$tmp/intro" "$course/intro"
mv "$course" "$tmp/course"
out=$("$launcher" 2>&1) && fail "ran without the course folder"
echo "$out" | grep -qF "$coursedir" || fail "the message does not name the folder: $out"
mv "$tmp/course" "$course"

# In a terminal: Esc skips the opening, the title screen comes, F4 ends with status 0.
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: no terminal run"; exit 0; }
title=$(LC_ALL=C grep -m1 '[A-Za-z]' "$course/TYTUL.TXT" | tr -d '\r' | sed 's/^ *//; s/ *$//')
t() { tmux -S "$tmp/tmux" "$@"; }
t -f /dev/null new-session -d -x 80 -y 25 -s k \
  "cd /; env LC_ALL=C.UTF-8 TERM=xterm-256color \"$launcher\" --mute; echo kavelo-status=\$?; sleep 600"
seen=
for i in $(seq 1 100); do
  if t capture-pane -p -t k | grep -qF "$title"; then seen=1; break; fi
  [ $((i % 10)) -eq 5 ] && t send-keys -t k Escape
  sleep 0.2
done
[ -n "$seen" ] || fail "no title screen: $(t capture-pane -p -t k)"
t send-keys -t k F4
for i in $(seq 1 150); do
  t capture-pane -p -t k | grep -q 'kavelo-status=' && break
  sleep 0.2
done
t capture-pane -p -t k | grep -q 'kavelo-status=0' || fail "F4 did not end it: $(t capture-pane -p -t k)"
echo "title screen reached and left with F4"
