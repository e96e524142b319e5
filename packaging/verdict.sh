#!/bin/sh
# The verdict on a package, after all its checks, whether they passed or
# not: its .sha256, in sha256sum's format, beside it where each check
# NAME has left in STAMP-DIR/NAME the checksum of the package as it is
# (packaged.sh); otherwise no .sha256, and the checks that failed named.
# usage: verdict.sh PACKAGE STAMP-DIR NAME...
set -u
pkg=$1 stamps=$2
shift 2
name=${pkg##*/}
rm -f "$pkg.sha256"
[ -f "$pkg" ] || { echo "FAIL ($name): no such package" >&2; exit 1; }
sum=$(sha256sum "$pkg" | awk '{ print $1 }') failed=""
for check in "$@"; do
	[ "$(cat "$stamps/$check" 2>/dev/null)" = "$sum" ] ||
		failed="$failed $check"
done
if [ -n "$failed" ]; then
	echo "FAIL ($name): it failed$failed; it has no .sha256" >&2
	exit 1
fi
(cd "${pkg%/*}" && sha256sum "$name" >"$name.sha256")
echo "$name: checked"
