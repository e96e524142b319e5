#!/bin/sh
# Checks the .deb's outer archive: plain files, 0644, owned by root.
# usage: deb-archive.sh PACKAGE
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=deb-archive
[ $# -eq 1 ] || usage "deb-archive.sh PACKAGE"
pkg=$1
label="${1##*/}, archive"
scratch
ar tv "$pkg" >"$tmp/ar" || fail "ar cannot read it"
awk '$1 != "rw-r--r--" || $2 != "0/0" { print; bad = 1 }
	END { exit bad }' "$tmp/ar" >"$tmp/bad" ||
	fail "outer archive members: $(cat "$tmp/bad")"
