#!/bin/sh
# Checks what a package holds, as tar, dpkg-deb or unzip lists it: every
# member owned by root, by name and by number, and writable by its owner
# alone; an archive's members all in one folder, named for the archive,
# 755.  (Zip records no owner, zip -X; its modes are Unix ones.)
# usage: members.sh PACKAGE
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=members
[ $# -eq 1 ] || usage "members.sh PACKAGE"
pkg=$1 name=${1##*/}
label="$name, members"
scratch

# owners LISTING: each line of a tar listing (tar -tv) names root, or uid
# 0, as owner and group, and its mode lets neither group nor others write.
owners() {
	awk '{
		if ($2 != "root/root" && $2 != "0/0") { print "owner", $2, $NF; bad = 1 }
		if (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w") { print "mode", $1, $NF; bad = 1 }
	} END { exit bad }' "$1"
}

# tarred TAR: owners() on the tar's listing, by number and by name (which
# stays in $tmp/list).
tarred() {
	tar --numeric-owner -tvf "$1" >"$tmp/ids" || fail "tar cannot list it"
	owners "$tmp/ids" >"$tmp/bad" || fail "$(cat "$tmp/bad")"
	tar -tvf "$1" >"$tmp/list" || fail "tar cannot list it"
	owners "$tmp/list" >"$tmp/bad" || fail "$(cat "$tmp/bad")"
}

# infolder TOP PATTERN: the first member listed is the folder TOP/, 755,
# as PATTERN matches its line.
infolder() {
	sed -n 1p "$tmp/list" >"$tmp/first"
	grep -q "$2" "$tmp/first" ||
		fail "the first member is not the folder $1/, 755: $(cat "$tmp/first")"
}

case $name in
*.deb)
	dpkg-deb --fsys-tarfile "$pkg" >"$tmp/data.tar" ||
		fail "dpkg-deb cannot read it"
	tarred "$tmp/data.tar"
	;;
*.tar.gz)
	tarred "$pkg"
	top=${name%.tar.gz}
	infolder "$top" "^drwxr-xr-x [^ ]* *0 .* $top/\$"
	;;
*.zip)
	command -v unzip >/dev/null 2>&1 || fail "no unzip to read it"
	unzip -Z "$pkg" >"$tmp/zipinfo" || fail "unzip cannot list it"
	sed -n '/^[-d]/p' "$tmp/zipinfo" >"$tmp/list"
	awk '$1 ~ /^.....w/ || $1 ~ /^........w/ { print; bad = 1 }
		END { exit bad }' "$tmp/list" >"$tmp/bad" ||
		fail "writable by group or others: $(cat "$tmp/bad")"
	top=${name%.zip}
	infolder "$top" "^drwxr-xr-x .* $top/\$"
	;;
*)
	fail "not a package that it checks"
	;;
esac
