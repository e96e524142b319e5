#!/bin/sh
# Checks the time in classpass.exe's header: the linker writes none, and
# strip writes the epoch, the release time that cpack read
# (release-time.cmake): SOURCE_DATE_EPOCH, or the latest changelog entry's.
# usage: exe-time.sh OBJDUMP PROGRAM CHANGELOG
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=exe-time
[ $# -eq 3 ] || usage "exe-time.sh OBJDUMP PROGRAM CHANGELOG"
objdump=$1 prog=$2 log=$3
label="${2##*/}, exe-time"
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$log" -STimestamp)} ||
	fail "no release time: no SOURCE_DATE_EPOCH, no dpkg-parsechangelog"
stamp=$(LC_ALL=C TZ=UTC0 date -d "@$epoch" '+%a %b %e %T %Y')
scratch
"$objdump" -p "$prog" >"$tmp/headers" || fail "$objdump cannot read $prog"
grep -qxF "Time/Date		$stamp" "$tmp/headers" ||
	fail "classpass.exe is not stamped $stamp, the release time"
