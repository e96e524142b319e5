#!/bin/sh
# Checks the time in classpass.exe's header: the linker writes none, and
# strip writes the epoch, the release time that cpack gave it
# (release-time.cmake): SOURCE_DATE_EPOCH, or else EPOCH, the latest
# changelog entry's, as the configure read it (cmake/docs.cmake).
# usage: exe-time.sh OBJDUMP PROGRAM EPOCH
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=exe-time
[ $# -eq 3 ] || usage "exe-time.sh OBJDUMP PROGRAM EPOCH"
objdump=$1 prog=$2
label="${2##*/}, exe-time"
epoch=${SOURCE_DATE_EPOCH:-$3}
stamp=$(LC_ALL=C TZ=UTC0 date -d "@$epoch" '+%a %b %e %T %Y')
scratch
"$objdump" -p "$prog" >"$tmp/headers" || fail "$objdump cannot read $prog"
grep -qxF "Time/Date		$stamp" "$tmp/headers" ||
	fail "classpass.exe is not stamped $stamp, the release time"
