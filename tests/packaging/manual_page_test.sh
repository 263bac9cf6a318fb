#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# manual_page_test.sh PAGE DISK SECTION...: the page renders without a warning from man, has
# every SECTION, and names every option the programs in DISK accept.
page=$1 disk=$2
shift 2
command -v man >/dev/null 2>&1 || { echo "man is not installed"; exit 77; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man warns about $page:"
  echo "$warnings"
  exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
for section in "$@"; do
  echo "$text" | grep -q "^$section\$" || { echo "no section $section"; exit 1; }
done
status=0
for program in intro KAVELO.PIC; do
  [ -x "$disk/$program" ] || continue
  for option in $("$disk/$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    if ! echo "$text" | grep -q -- "^ *$option\\b"; then
      echo "$program takes $option, which the manual page does not describe"
      status=1
    fi
  done
done
exit $status
