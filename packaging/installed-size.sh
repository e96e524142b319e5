#!/bin/sh
# Checks the .deb's Installed-Size: it lies between the files' own size
# and what dpkg-gencontrol would count, whatever disk it was built on.
# usage: installed-size.sh PACKAGE
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=installed-size
[ $# -eq 1 ] || usage "installed-size.sh PACKAGE"
pkg=$1
label="${1##*/}, installed-size"
scratch
dpkg-deb --fsys-tarfile "$pkg" >"$tmp/data.tar" || fail "dpkg-deb cannot read it"
tar --numeric-owner -tvf "$tmp/data.tar" >"$tmp/ids" || fail "tar cannot list it"
size=$(dpkg-deb -f "$pkg" Installed-Size)
awk -v is="$size" '
	$1 ~ /^-/ { bytes += $3; upper += int(($3 + 1023) / 1024) }
	$1 ~ /^d/ { upper += 1 }
	END {
		lower = int((bytes + 1023) / 1024)
		if (is < lower || is > upper) {
			print "Installed-Size", is, "not within", lower, "to", upper
			exit 1
		}
	}' "$tmp/ids" || fail "Installed-Size"
