#!/bin/sh
# The verdict on a package, after all its checks, whether they passed or
# not: its .sha256, in sha256sum's format, beside it where each check
# NAME has left in STAMP-DIR/NAME the checksum of the package as it is
# (packaged.sh); otherwise no .sha256, and the checks named that failed,
# did not run, or checked the package as it was before cpack made it
# again.  A check that was skipped, as one is for a tool or a device that
# the machine lacks, keeps no package from its .sha256, and is named; its
# output says why.
# usage: verdict.sh PACKAGE STAMP-DIR NAME...
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=verdict
[ $# -ge 2 ] || usage "verdict.sh PACKAGE STAMP-DIR NAME..."
pkg=$1 stamps=$2
shift 2
name=${pkg##*/}
label="$name, verdict"
rm -f "$pkg.sha256"
[ -f "$pkg" ] || fail "no such package: $pkg"
sum=$(sha256sum "$pkg") || fail "sha256sum cannot read $pkg"
sum=${sum%% *}
failed="" unrun="" older="" skipped=""
for check in "$@"; do
	if [ ! -f "$stamps/$check" ]; then
		unrun="$unrun $check"
		continue
	fi
	read -r got how <"$stamps/$check" || got=""
	case $got in
	"$sum") [ -z "$how" ] || skipped="$skipped $check" ;;
	failed) failed="$failed $check" ;;
	*) older="$older $check" ;;
	esac
done
if [ -n "$failed$unrun$older" ]; then
	failure "it has no .sha256:"
	{
		[ -z "$failed" ] || echo "  failed:$failed"
		[ -z "$unrun" ] || echo "  not run:$unrun"
		[ -z "$older" ] || echo "  run on an earlier make of it:$older"
	} >&2
	exit 1
fi
[ -z "$skipped" ] || echo "$name: skipped:$skipped"
(cd "${pkg%/*}" && sha256sum "$name" >"$name.sha256") ||
	fail "cannot write $name.sha256 beside it"
echo "$name: checked"
