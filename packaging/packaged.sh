#!/bin/sh
# Runs one check of a finished package, as the package's tests run each
# (checks.cmake), and notes what it checked.
# usage: packaged.sh STAMP PACKAGE -- COMMAND...
# In COMMAND, @package@ stands for PACKAGE, and the package is unpacked,
# as a user unpacks it, for one that names @root@, the folder it unpacks
# into, or @root@/PATH, a file in that folder (its program, its man
# pages), which must be there.  A check that passes, or is skipped (exit
# 77, for a tool that is not installed), leaves in STAMP the checksum of
# the package that it checked, and "skipped" after it for a skip; one that
# fails leaves "failed".  verdict.sh gives the package its .sha256 only
# where every check has left the checksum of the package as it is.  STAMP
# is named for the check's test.
set -u
export LC_ALL=C TZ=UTC0
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=packaged
if [ $# -lt 4 ] || [ "$3" != -- ]; then
	usage "packaged.sh STAMP PACKAGE -- COMMAND..."
fi
stamp=$1 pkg=$2
shift 3
name=${pkg##*/} label="${pkg##*/}, ${stamp##*/}"

rm -f "$stamp"
mkdir -p "${stamp%/*}" || fail "cannot make the folder of $stamp"
echo failed >"$stamp"
[ -f "$pkg" ] || fail "no such package"
sum=$(sha256sum "$pkg") || fail "sha256sum cannot read it"
sum=${sum%% *}

# unpack: the package into $tmp/x, once; its folder in $root.
root=""
unpack() {
	[ -z "$root" ] || return 0
	scratch
	x=$tmp/x
	mkdir "$x"
	case $name in
	*.deb)
		dpkg-deb -x "$pkg" "$x" || fail "dpkg-deb cannot unpack it"
		root=$x
		;;
	*.tar.gz)
		tar -xzf "$pkg" -C "$x" --no-same-owner || fail "tar cannot unpack it"
		root=$x/${name%.tar.gz}
		;;
	*.zip)
		command -v unzip >/dev/null 2>&1 || fail "no unzip to unpack it"
		unzip -q "$pkg" -d "$x" || fail "unzip cannot unpack it"
		root=$x/${name%.zip}
		;;
	*)
		fail "not a package that it unpacks"
		;;
	esac
	[ -d "$root" ] || fail "it unpacks into no folder ${root#"$x"/}"
}

n=$#
for a in "$@"; do
	case $a in
	@package@) a=$pkg ;;
	@root@) unpack && a=$root ;;
	@root@/*)
		unpack
		a=$root/${a#@root@/}
		[ -e "$a" ] || fail "no ${a#"$root"/} in it"
		;;
	esac
	set -- "$@" "$a"
done
shift $n

"$@"
rc=$?
case $rc in
0) printf '%s\n' "$sum" >"$stamp" ;;
77) printf '%s skipped\n' "$sum" >"$stamp" ;;
*) failure "exit status $rc" ;;
esac
exit $rc
