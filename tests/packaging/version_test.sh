#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# version_test.sh VERSION SOURCE BUILD: every place that names the version names the
# project's own (CMakeLists.txt): the Debian changelog, NEWS.md, the AppStream release, both
# manual pages, the launcher and both programs (which name the licence too), and the web
# page's placeholder.
version=$1 src=$2 build=$3
status=0
check() { # WHAT FOUND
  if [ "$2" != "$version" ]; then
    echo "FAIL: $1 names version '$2', the project is $version"
    status=1
  fi
}
# The Debian revision (-1) and any epoch are the package's own.
check debian/changelog "$(sed -n '1s/^kavelo (\([0-9]*:\)\{0,1\}\([^)-]*\)-[^)]*).*/\2/p' "$src/debian/changelog")"
check NEWS.md "$(sed -n 's/^## \([^ ]*\) .*/\1/p' "$src/NEWS.md" | head -n 1)"
check "the AppStream release" "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$build/packaging/org.kavelo.kavelo.metainfo.xml")"
for page in kavelo.1 pl/kavelo.1; do
  check "manual page $page" "$(sed -n 's/^\.TH KAVELO 1 "[^"]*" "KAVELO \([^"]*\)".*/\1/p' "$build/packaging/$page")"
done
check "kavelo --version" "$(sh "$build/kavelo" --version | sed -n '1s/^kavelo (KAVELO) //p')"
for program in intro KAVELO.PIC; do
  [ -x "$build/disk/$program" ] || continue
  check "$program --version" "$("$build/disk/$program" --version | sed -n '1s/^[^ ]* (KAVELO) //p')"
  "$build/disk/$program" --version | grep -q 'GNU GPL 3' || { echo "FAIL: $program --version names no licence"; status=1; }
done
grep -q '@PROJECT_VERSION@' "$src/web/index.html" || { echo "FAIL: the web page does not name the version"; status=1; }
exit $status
