#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# validate_test.sh TOOL FILE: FILE passes TOOL's checks with no error or warning.
tool=$1 file=$2
command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
case $tool in
  appstreamcli) out=$(appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1) ;;
  *) out=$("$tool" "$file" 2>&1) ;;
esac
status=$?
echo "$out"
[ $status -eq 0 ] || exit 1
# appstreamcli fails on errors and warnings and always prints its verdict; its infos and
# pedantic notes change from version to version. desktop-file-validate says nothing when
# all is well.
[ "$tool" = appstreamcli ] || [ -z "$out" ]
