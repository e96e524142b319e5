#!/bin/sh
# Packs a package that cpack made again, so that its bytes depend on what
# it holds and on SOURCE_DATE_EPOCH alone: not on who built it, the umask,
# the order of the disk's directories or their sizes.
# usage: SOURCE_DATE_EPOCH=N repack.sh FILE.deb|FILE.tar.gz|FILE.zip
set -eu
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=repack
[ $# -eq 1 ] || usage "SOURCE_DATE_EPOCH=N repack.sh FILE.deb|FILE.tar.gz|FILE.zip"
pkg=$1
label="${pkg##*/}, repack"
[ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "SOURCE_DATE_EPOCH is not set"
epoch=$SOURCE_DATE_EPOCH
export LC_ALL=C TZ=UTC0

need() {
	command -v "$1" >/dev/null 2>&1 ||
		fail "$1 is needed to pack it again (Debian's $2)"
}

# By its full path: the packing runs in other folders.
case $pkg in
/*) ;;
*) pkg=$PWD/$pkg ;;
esac
# Beside it, on its file system, so that the new one moves into its place.
TMPDIR=${pkg%/*}
export TMPDIR
scratch
x=$tmp/x
mkdir "$x"

# The owner may read and write, the rest only read; folders, and files
# that someone could execute, all may execute.
normalise() {
	chmod -R u=rwX,go=rX "$1"
	find "$1" -exec touch -h -d "@$epoch" {} +
}

case $pkg in
*.deb)
	need dpkg-deb dpkg
	dpkg-deb -R "$pkg" "$x"
	normalise "$x"
	# What dpkg-gencontrol would say: each file rounded up to a KiB, and
	# one KiB for each directory.
	find "$x" -path "$x/DEBIAN" -prune -o \
		\( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) \
		>"$tmp/sizes"
	size=$(awk '{ n += int(($1 + 1023) / 1024) } END { print n }' "$tmp/sizes")
	sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$x/DEBIAN/control"
	(cd "$x" && find . -path ./DEBIAN -prune -o -type f -printf '%P\n') \
		>"$tmp/files"
	sort "$tmp/files" >"$tmp/sorted"
	(cd "$x" && xargs md5sum <"$tmp/sorted") >"$x/DEBIAN/md5sums"
	touch -d "@$epoch" "$x/DEBIAN/control" "$x/DEBIAN/md5sums"
	# One compressor thread: its output does not depend on the CPUs.
	dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$x" \
		"$tmp/out" >/dev/null
	;;
*.tar.gz)
	need gzip gzip
	tar -xzf "$pkg" -C "$x" --no-same-owner
	normalise "$x"
	(cd "$x" && tar --sort=name --format=gnu --owner=root:0 \
		--group=root:0 --mtime="@$epoch" -cf "$tmp/out.tar" -- *)
	gzip -n -9 <"$tmp/out.tar" >"$tmp/out"
	;;
*.zip)
	need zip zip
	need unzip unzip
	unzip -q "$pkg" -d "$x"
	normalise "$x"
	# -X leaves out the owner and the extra time fields; the names go in
	# sorted, each folder before what it holds.
	(cd "$x" && find . -mindepth 1 -printf '%P\n') >"$tmp/files"
	sort "$tmp/files" >"$tmp/sorted"
	(cd "$x" && zip -X -q -@ "$tmp/out.zip" <"$tmp/sorted")
	mv "$tmp/out.zip" "$tmp/out"
	;;
*)
	fail "not a package that it packs"
	;;
esac
chmod 644 "$tmp/out"
mv "$tmp/out" "$pkg"
