#!/bin/sh
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# tarball_test.sh SOURCE VERSION: the source tarball holds exactly the committed files under
# kavelo-VERSION/, and comes out the same, byte for byte, from two runs with the same
# SOURCE_DATE_EPOCH whatever the umask and time zone; another epoch gives other bytes.
src=$1 version=$2
# An unpacked tarball has no history of its own (even if it lies inside another checkout).
top=$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)
[ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(cd "$src" && pwd -P)" ] ||
  { echo "not a git checkout: no tarball to make"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
(umask 022; SOURCE_DATE_EPOCH=1766620800 TZ=UTC "$src/scripts/source-tarball" "$tmp/a.tar.gz") || fail "first run"
(umask 077; SOURCE_DATE_EPOCH=1766620800 TZ=Pacific/Kiritimati "$src/scripts/source-tarball" "$tmp/b.tar.gz") || fail "second run"
cmp "$tmp/a.tar.gz" "$tmp/b.tar.gz" || fail "two runs with the same SOURCE_DATE_EPOCH differ"
SOURCE_DATE_EPOCH=1766620801 "$src/scripts/source-tarball" "$tmp/c.tar.gz" || fail "third run"
cmp -s "$tmp/a.tar.gz" "$tmp/c.tar.gz" && fail "the time stamp is not SOURCE_DATE_EPOCH"
tar -tzf "$tmp/a.tar.gz" | grep -v '/$' | sed "s|^kavelo-$version/||" | sort >"$tmp/listed"
git -C "$src" ls-tree -r --name-only HEAD | sort >"$tmp/committed"
diff "$tmp/committed" "$tmp/listed" >"$tmp/diff" || fail "the tarball is not the commit: $(cat "$tmp/diff")"
[ -z "$(tar -tzf "$tmp/a.tar.gz" | grep -v "^kavelo-$version/")" ] || fail "files outside kavelo-$version/"
tar -tvzf "$tmp/a.tar.gz" | grep -qv ' 0/0 ' && fail "files with an owner: $(tar -tvzf "$tmp/a.tar.gz" | grep -v ' 0/0 ' | head -3)"
[ -x "$src/run" ] && ! tar -tvzf "$tmp/a.tar.gz" | grep -q "^-rwxr-xr-x .* kavelo-$version/run\$" && fail "./run lost its x bit"
echo "kavelo-$version.tar.gz: $(wc -c <"$tmp/a.tar.gz") bytes, reproducible"
