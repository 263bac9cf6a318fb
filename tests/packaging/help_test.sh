#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# help_test.sh DISK: each program's usage text, asked for and after a refused option, fits an
# 80-column terminal (a line of 80 would wrap there) and is ASCII, as any terminal shows it.
disk=$1
status=0
for program in intro KAVELO.PIC; do
  [ -x "$disk/$program" ] || { echo "$program is not built"; exit 77; }
  help=$(cd "$disk" && "./$program" --help) || { echo "$program --help failed"; status=1; }
  refused=$(cd "$disk" && "./$program" --no-such-option 2>&1)
  [ $? -eq 2 ] || { echo "$program accepts --no-such-option"; status=1; }
  for text in "$help" "$refused"; do
    long=$(printf '%s\n' "$text" | awk 'length($0) > 79')
    [ -z "$long" ] || { echo "$program: lines over 79 columns:"; echo "$long"; status=1; }
    printf '%s\n' "$text" | LC_ALL=C grep -q '[^ -~]' &&
      { echo "$program: a character outside ASCII in its usage text"; status=1; }
  done
  printf '%s\n' "$help" | head -n 1 | grep -q "^Uzycie: $program " ||
    { echo "$program: its usage line does not name it"; status=1; }
done
exit $status
