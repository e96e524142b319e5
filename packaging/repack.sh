#!/bin/sh
# Packs a package that cpack made again, so that its bytes depend on what
# it holds and on SOURCE_DATE_EPOCH alone: not on who built it, the umask,
# the order of the disk's directories or their sizes.
# usage: SOURCE_DATE_EPOCH=N repack.sh FILE.deb|FILE.tar.gz|FILE.zip
set -eu
pkg=$1
epoch=${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}
export LC_ALL=C TZ=UTC0

need() {
	command -v "$1" >/dev/null 2>&1 || {
		echo "repack.sh: $1 is needed to pack $pkg (Debian's $2)" >&2
		exit 1
	}
}

# By its full path: the packing runs in other folders.
case $pkg in
/*) ;;
*) pkg=$PWD/$pkg ;;
esac
tmp=$(mktemp -d "${pkg%/*}/repack.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# dash runs the EXIT trap on a signal only by way of an exit.
trap 'exit 130' INT
trap 'exit 143' TERM
x=$tmp/x
mkdir "$x"

# Owner and group read and write, all may read; execute where it was set.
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
	size=$(find "$x" -path "$x/DEBIAN" -prune -o \
		\( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
		awk '{ n += int(($1 + 1023) / 1024) } END { print n }')
	sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$x/DEBIAN/control"
	(cd "$x" && find . -path ./DEBIAN -prune -o -type f -printf '%P\n' |
		sort | xargs md5sum) >"$x/DEBIAN/md5sums"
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
		--group=root:0 --mtime="@$epoch" -cf - -- *) |
		gzip -n -9 >"$tmp/out"
	;;
*.zip)
	need zip zip
	need unzip unzip
	unzip -q "$pkg" -d "$x"
	normalise "$x"
	# -X leaves out the owner and the extra time fields; the names go in
	# sorted, each folder before what it holds.
	(cd "$x" && find . -mindepth 1 -printf '%P\n' | sort |
		zip -X -q -@ "$tmp/out.zip")
	mv "$tmp/out.zip" "$tmp/out"
	;;
*)
	echo "repack.sh: not a package that it packs: $pkg" >&2
	exit 1
	;;
esac
chmod 644 "$tmp/out"
mv "$tmp/out" "$pkg"
