#!/bin/sh
# Runs one check of a finished package, as the package's tests run each
# (checks.cmake), and notes what it checked.
# usage: packaged.sh STAMP PACKAGE -- COMMAND...
# In COMMAND, @package@ stands for PACKAGE, and the package is unpacked,
# as a user unpacks it, for one that names @root@, the folder it unpacks
# into, @program@, its program, or @man:LANG@, its man page in LANG (en,
# or a folder such as zh_TW).  A check that passes, or is skipped (exit
# 77, for a tool that is not installed), leaves in STAMP the checksum of
# the package that it checked, and "skipped" after it for a skip; one that
# fails leaves "failed".  verdict.sh gives the package its .sha256 only
# where every check has left the checksum of the package as it is.  STAMP
# is named for the check's test.
set -u
export LC_ALL=C TZ=UTC0
if [ $# -lt 4 ] || [ "$3" != -- ]; then
	echo "usage: packaged.sh STAMP PACKAGE -- COMMAND..." >&2
	exit 2
fi
stamp=$1 pkg=$2
shift 3
name=${pkg##*/} label="${pkg##*/}, ${stamp##*/}"
. "$(dirname "$0")/lib.sh"

rm -f "$stamp"
mkdir -p "${stamp%/*}" || exit 1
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

# program: its path in the unpacked package.
program() {
	case $name in
	*.deb) echo "$root/usr/bin/classpass" ;;
	*.zip) echo "$root/classpass.exe" ;;
	*) echo "$root/bin/classpass" ;;
	esac
}

# manpage LANG: the path of its man page in LANG.
manpage() {
	case $1 in
	en) sub=man1 ;;
	*) sub=$1/man1 ;;
	esac
	page=$(find "$root" -path "*/man/$sub/classpass.1*" -type f | head -1)
	[ -n "$page" ] || fail "no man page in $sub"
	echo "$page"
}

n=$#
for a in "$@"; do
	case $a in
	@package@) a=$pkg ;;
	@root@) unpack && a=$root ;;
	@program@) unpack && a=$(program) ;;
	@man:*@)
		unpack
		lang=${a#@man:}
		a=$(manpage "${lang%@}") || exit 1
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
*) echo "FAIL ($label): exit status $rc" >&2 ;;
esac
exit $rc
