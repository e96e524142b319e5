#!/bin/sh
# Checks a finished package as a user would get it: unpacked, its program
# writes the report; nothing in it is owned by anyone but root or writable
# by group or others; its man pages format without a warning; a Linux
# program is stripped and hardened, and the static one loads nothing; the
# Windows one bears the time of the sources; lintian passes the .deb; the
# source release builds, tests and installs from a read-only copy, as
# distcheck checks one.
# usage: check.sh FILE SOURCE-DIR OBJDUMP [WINESERVER...] -- [EMULATOR...]
# SOURCE-DIR holds tests/, whose fixture and scripts the checks use;
# EMULATOR, with its arguments, runs a program of another system or
# processor (Wine, qemu-aarch64), and WINESERVER is the command for the
# Wine server of the emulator's prefix.
set -u
pkg=$1 src=$2 objdump=$3
shift 3
export LC_ALL=C TZ=UTC0

# The Wine server's command, each word quoted for the shell, for the end.
server=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
	server="$server '$(printf %s "$1" | sed "s/'/'\\\\''/g")'"
	shift
done
[ $# -eq 0 ] || shift

name=${pkg##*/}
fail() {
	echo "FAIL ($name): $*" >&2
	exit 1
}
say() { echo "$name: $*"; }

tmp=$(mktemp -d) || exit 1
# A Wine server that the run started ends before the check does, as after
# the tests.
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"
	[ -z "$server" ] || eval "sh \"\$src/tests/wine.sh\" stop $server"' EXIT
# dash runs the EXIT trap on a signal only by way of an exit.
trap 'exit 130' INT
trap 'exit 143' TERM
x=$tmp/x
mkdir "$x"

# owners LISTING: each line of a tar listing (tar -tv) names root, or uid
# 0, as owner and group, and its mode lets neither group nor others write.
owners() {
	awk '{
		if ($2 != "root/root" && $2 != "0/0") { print "owner", $2, $NF; bad = 1 }
		if (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w") { print "mode", $1, $NF; bad = 1 }
	} END { exit bad }' "$1"
}

# members TAR: owners() on a tar's listing, by number ($tmp/ids, kept for
# what reads it after) and by name ($tmp/list).
members() {
	tar --numeric-owner -tvf "$1" >"$tmp/ids"
	owners "$tmp/ids" || fail "members"
	tar -tvf "$1" >"$tmp/list"
	owners "$tmp/list" || fail "members"
}

# untar: the tarball unpacked into $x, its members checked, and its first
# member the folder $top, named for it, 755.
untar() {
	tar -xzf "$pkg" -C "$x" --no-same-owner || fail "tar cannot unpack it"
	members "$pkg"
	top=${name%.tar.gz}
	head -1 "$tmp/list" | grep -qx "drwxr-xr-x [^ ]* *0 .* $top/" ||
		fail "the first member is not the folder $top/, 755"
}

# run PROGRAM [posix|windows] [EMULATOR...]: its report, byte for byte.
run() {
	sh "$src/tests/end-to-end.sh" bytes "$src/tests/expected.big5" \
		"$src/tests/expected.utf8" "$@" >"$tmp/run" 2>&1 ||
		fail "the packaged program: $(cat "$tmp/run")"
}

# hardened PROGRAM: an ELF program as the strip of the install leaves it,
# which fails without a word when strip does not know the processor: no
# symbols, and no .comment either.  Position independent (objdump's
# DYNAMIC, not EXEC_P), its relocations read-only once resolved (RELRO)
# and all resolved at start (BIND_NOW), and its stack not executable.
hardened() {
	what=${1#"$x"/}
	for opt in f h p t; do
		"$objdump" -$opt "$1" >"$tmp/elf.$opt" 2>&1 ||
			fail "$what: objdump -$opt: $(cat "$tmp/elf.$opt")"
	done
	grep -qx 'no symbols' "$tmp/elf.t" || fail "$what is not stripped"
	! grep -q ' \.comment ' "$tmp/elf.h" || fail "$what has a .comment"
	grep -Eq '(^|, )DYNAMIC(,|$)' "$tmp/elf.f" || fail "$what is not PIE"
	grep -q '^ *RELRO ' "$tmp/elf.p" || fail "$what has no RELRO"
	stack=$(awk '$1 == "STACK" { getline; print $NF }' "$tmp/elf.p")
	[ "$stack" = rw- ] || fail "$what: stack ${stack:-not marked}, not rw-"
	# DF_BIND_NOW in FLAGS, or DF_1_NOW in FLAGS_1, as objdump gives
	# them: in hex.
	f=$(awk '$1 == "FLAGS" && $2 ~ /^0x[0-9a-f]+$/ { print $2 }' "$tmp/elf.p")
	f1=$(awk '$1 == "FLAGS_1" && $2 ~ /^0x[0-9a-f]+$/ { print $2 }' "$tmp/elf.p")
	[ $(((${f:-0} & 8) | (${f1:-0} & 1))) -ne 0 ] ||
		fail "$what is not bound at start"
}

# manpages: each man page in the package formats as its readers get it.
# In man-db (groff) and, where it is there, in mandoc: without a warning,
# and with no line wider than the terminal, at 80 columns and at 50.  And
# as man-db hands it to the pager in a Big5 and in a UTF-8 locale: with no
# byte of a character beyond ASCII overstruck (followed by a backspace),
# which a pager that backs up a byte at a time pairs wrongly.
manpages() {
	if ! command -v man >/dev/null 2>&1; then
		say "man pages not checked: no man (Debian's man-db)"
		return
	fi
	find "$x" -path '*/man/*' -type f -name '*.[1-9]*' >"$tmp/pages"
	[ -s "$tmp/pages" ] || fail "no man page"
	mandoc=mandoc
	command -v mandoc >/dev/null 2>&1 || {
		mandoc=""
		say "mandoc's lint and widths skipped: not installed (Debian's mandoc)"
	}
	zh=""
	for loc in zh_TW.BIG5 zh_TW.UTF-8; do
		if locale -a | sed 's/utf8$/utf-8/' | grep -qix "$loc"; then
			zh="$zh $loc"
		else
			say "the man pages not checked in $loc: no such locale" \
				"(Debian's locales, then localedef -i zh_TW -f ${loc#*.} $loc)"
		fi
	done
	bs=$(printf '\b')
	# A wide character (CJK, full-width forms) in UTF-8.
	wide=$(printf '[\343-\351\357][\200-\277][\200-\277]')
	while read -r page; do
		p=${page#"$x"/}
		if [ -n "$mandoc" ]; then
			w=$(mandoc -Tlint -W warning "$page" 2>&1) ||
				fail "$p: $w"
		fi
		# A Chinese page cannot be set on an ASCII device, and says so.
		case $page in
		*/man/zh_TW/*) locs=C.UTF-8 ;;
		*) locs="C C.UTF-8" ;;
		esac
		widths=""
		for cols in 80 50; do
			for loc in $locs; do
				# man-db's sandbox refuses what a preloaded
				# library may do (libfaketime's semaphores); the
				# page is ours.
				LC_ALL=$loc MANWIDTH=$cols MAN_DISABLE_SECCOMP=1 \
					man --warnings -l "$page" >"$tmp/page" 2>"$tmp/warn"
				[ ! -s "$tmp/warn" ] ||
					fail "$p in $loc at $cols columns: $(cat "$tmp/warn")"
				fits "$p in man-db, $loc" $cols
				breaks "$p in man-db, $loc" $cols
				# groff joins the lines of Chinese with no space
				# (mandoc breaks at the space).
				LC_ALL=C grep -m 1 "$wide $wide" "$tmp/page" >"$tmp/gap" &&
					fail "$p in $loc at $cols columns: a space in Chinese:" \
						"$(cat "$tmp/gap")"
			done
			widths="$widths, man-db $w/$cols"
			if [ -n "$mandoc" ]; then
				mandoc -Tutf8 -O width=$cols "$page" |
					LC_ALL=C.UTF-8 sed "s/.$bs//g" >"$tmp/page"
				fits "$p in mandoc" $cols
				breaks "$p in mandoc" $cols
				widths="$widths, mandoc $w/$cols"
			fi
		done
		say "$p: widest lines${widths#,}"
		for loc in $zh; do
			# In the locale's own encoding, no warning either.
			for cols in 80 50; do
				LC_ALL=$loc MANWIDTH=$cols MAN_DISABLE_SECCOMP=1 \
					man --warnings -l "$page" >/dev/null 2>"$tmp/warn"
				[ ! -s "$tmp/warn" ] ||
					fail "$p in $loc at $cols columns: $(cat "$tmp/warn")"
			done
			# groff 1.23 writes SGR escapes where 1.22 overstrikes;
			# without them it overstrikes too, as for a pager that
			# takes no escapes.
			n=$(LC_ALL=$loc MAN_KEEP_FORMATTING=1 MANWIDTH=80 \
				GROFF_NO_SGR=1 MAN_DISABLE_SECCOMP=1 man -l "$page" 2>&1 |
				LC_ALL=C grep -c "[$(printf '\200-\377')]$bs")
			[ "$n" -eq 0 ] ||
				fail "$p in $loc: $n lines with a byte beyond ASCII overstruck"
		done
	done <"$tmp/pages"
}

# fits WHAT COLUMNS: no line of $tmp/page is wider than COLUMNS, a wide
# character counting two; w is the widest.
fits() {
	w=$(LC_ALL=C.UTF-8 wc -L <"$tmp/page")
	[ "$w" -gt "$2" ] || return 0
	while IFS= read -r l; do
		[ "$(printf '%s\n' "$l" | LC_ALL=C.UTF-8 wc -L)" -lt "$w" ] || break
	done <"$tmp/page"
	fail "$1 at $2 columns: a line of $w: $l"
}

# breaks WHAT COLUMNS: no line of $tmp/page starts with punctuation that
# closes or pauses, nor ends in a bracket that opens.
breaks() {
	LC_ALL=C.UTF-8 grep -m 1 -E '^ *[，。、；：？！）」』]|[（「『]$' "$tmp/page" \
		>"$tmp/bad" || return 0
	fail "$1 at $2 columns: a line broken at a bracket or a stop: $(cat "$tmp/bad")"
}

case $name in
*.deb)
	dpkg-deb -x "$pkg" "$x" || fail "dpkg-deb cannot unpack it"
	run posix "$x/usr/bin/classpass"
	hardened "$x/usr/bin/classpass"
	# The canary's check is the C library's: a program built with the
	# stack protector imports it.
	"$objdump" -T "$x/usr/bin/classpass" >"$tmp/dynsym" 2>&1 ||
		fail "objdump -T: $(cat "$tmp/dynsym")"
	grep -q '[[:space:]]__stack_chk_fail$' "$tmp/dynsym" ||
		fail "usr/bin/classpass has no stack protector"
	# What a Debian build of it would show, the same from one release of
	# devscripts to the next.  hardening-check asks on every processor
	# for the marks of x86-64's CET and, since devscripts 2.25, of
	# arm64's branch protection (BTI and PAC).  CET is not asked for: the
	# C library's start files carry no CET marks, so the program cannot.
	# Branch protection is asked for on arm64 alone, where it exists; an
	# older hardening-check, which knows no --nobranchprotection, does
	# not look for it.
	arch=$(dpkg-deb -f "$pkg" Architecture)
	if command -v hardening-check >/dev/null 2>&1; then
		opts=--nocfprotection
		if [ "$arch" != arm64 ] && hardening-check --help 2>&1 |
			grep -q -e '--nobranchprotection'; then
			opts="$opts --nobranchprotection"
		fi
		hardening-check $opts "$x/usr/bin/classpass" \
			>"$tmp/hardening" 2>&1 ||
			fail "hardening-check $opts: $(cat "$tmp/hardening")"
	else
		say "hardening-check skipped: not installed (Debian's devscripts)"
	fi
	manpages
	# The outer archive: plain files, 0644, owned by root.
	ar tv "$pkg" >"$tmp/ar"
	awk '$1 != "rw-r--r--" || $2 != "0/0" { print; bad = 1 }
		END { exit bad }' "$tmp/ar" || fail "outer archive members"
	dpkg-deb --fsys-tarfile "$pkg" >"$tmp/data.tar"
	members "$tmp/data.tar"
	# Installed-Size lies between the files' own size and what
	# dpkg-gencontrol would count, whatever disk it was built on.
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
	if command -v lintian >/dev/null 2>&1; then
		# Its scratch files go with ours.
		TMPDIR=$tmp lintian --fail-on error,warning,info,pedantic \
			--display-info --pedantic "$pkg" \
			>"$tmp/lintian" 2>&1 ||
			fail "lintian: $(cat "$tmp/lintian")"
		grep -v '^running with root privileges' "$tmp/lintian"
	else
		say "lintian skipped: not installed (Debian's lintian)"
	fi
	;;
*-linux-*.tar.gz)
	untar
	run posix "$@" "$x/$top/bin/classpass"
	hardened "$x/$top/bin/classpass"
	sh "$src/tests/libraries.sh" "$objdump" "$x/$top/bin/classpass" "" \
		>"$tmp/libs" 2>&1 || fail "$(cat "$tmp/libs")"
	manpages
	;;
*.tar.gz)
	# The source release, as a packager gets it: read-only, built out of
	# its tree, tested and installed, with no git to reach for.  It is
	# configured, built and tested as Debian's debhelper does it, with no
	# option to ask for the tests: they must run all the same.
	untar
	mkdir "$tmp/nogit"
	printf '%s\n' '#!/bin/sh' 'echo "git: not in a source release" >&2' \
		'exit 1' >"$tmp/nogit/git"
	chmod +x "$tmp/nogit/git"
	chmod -R a-w "$x"
	b=$tmp/build
	(
		PATH=$tmp/nogit:$PATH
		set -ex
		cmake -S "$x/$top" -B "$b" -DCMAKE_INSTALL_PREFIX=/usr
		cmake --build "$b" -j "$(nproc)"
		cd "$b"
		CTEST_OUTPUT_ON_FAILURE=1 ctest -j "$(nproc)"
		DESTDIR=$tmp/stage cmake --install "$b"
	) >"$tmp/dist" 2>&1 || fail "distcheck: $(tail -n 40 "$tmp/dist")"
	# A run that found no test passes too: it must have run some.
	grep '^[0-9]*% tests passed, 0 tests failed out of [1-9]' "$tmp/dist" |
		sed "s/^/$name: /" | grep . ||
		fail "distcheck: no test ran: $(tail -n 40 "$tmp/dist")"
	run posix "$tmp/stage/usr/bin/classpass"
	;;
*.zip)
	command -v unzip >/dev/null 2>&1 || fail "no unzip to unpack it"
	unzip -q "$pkg" -d "$x" || fail "unzip cannot unpack it"
	# Zip records no owner (zip -X); its modes are Unix ones.
	unzip -Z "$pkg" | sed -n '/^[-d]/p' >"$tmp/list"
	awk '$1 ~ /^.....w/ || $1 ~ /^........w/ { print; bad = 1 }
		END { exit bad }' "$tmp/list" || fail "members writable"
	top=${name%.zip}
	head -1 "$tmp/list" | grep -q "^drwxr-xr-x .* $top/\$" ||
		fail "the first member is not the folder $top/, 755"
	[ $# -gt 0 ] || fail "no emulator to run classpass.exe"
	# In the tests' Wine prefix, made and checked as the tests make it
	# where they have not run: never made unasked by the program's run.
	if [ -n "$server" ]; then
		eval "sh \"\$src/tests/wine.sh\" start $server -- \"\$@\"" \
			>"$tmp/wine" 2>&1 || fail "$(cat "$tmp/wine")"
	fi
	run windows "$@" "$x/$top/classpass.exe"
	# The linker writes no time into the header; strip writes the epoch.
	stamp=$(date -d "@${SOURCE_DATE_EPOCH:-0}" '+%a %b %e %T %Y')
	"$objdump" -p "$x/$top/classpass.exe" | grep -qxF "Time/Date		$stamp" ||
		fail "classpass.exe is not stamped $stamp"
	;;
*)
	fail "not a package that it checks"
	;;
esac
say "checked"
