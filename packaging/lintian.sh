#!/bin/sh
# Checks the .deb with lintian, at every level down to pedantic.
# usage: lintian.sh PACKAGE
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=lintian
[ $# -eq 1 ] || usage "lintian.sh PACKAGE"
pkg=$1
label="${1##*/}, lintian"
command -v lintian >/dev/null 2>&1 || skip "not installed (Debian's lintian)"
scratch
# Its scratch files go with ours.
# As root, it says so first; that is not what it found.
if ! TMPDIR=$tmp lintian --fail-on error,warning,info,pedantic \
	--display-info --pedantic "$pkg" >"$tmp/lintian" 2>&1; then
	fail "lintian: $(grep -v '^running with root privileges' "$tmp/lintian")"
fi
grep -v '^running with root privileges' "$tmp/lintian" || :
