#!/bin/sh
# Checks the time in classpass.exe's header: the linker writes none, and
# strip writes the epoch, the release time that cpack read
# (release-time.cmake): SOURCE_DATE_EPOCH, or the latest changelog entry's.
# usage: exe-time.sh OBJDUMP PROGRAM CHANGELOG
set -u
objdump=$1 prog=$2 log=$3
label="${2##*/}, exe-time"
. "$(dirname "$0")/lib.sh"
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$log" -STimestamp)} ||
	fail "no release time: no SOURCE_DATE_EPOCH, no dpkg-parsechangelog"
stamp=$(LC_ALL=C TZ=UTC0 date -d "@$epoch" '+%a %b %e %T %Y')
"$objdump" -p "$prog" | grep -qxF "Time/Date		$stamp" ||
	fail "classpass.exe is not stamped $stamp"
