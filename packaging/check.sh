#!/bin/sh
# Checks a finished package as a user would get it, one check at a time,
# each a test of its own (tests/packages.cmake): unpacked, its program
# writes the report and fails as it should; nothing in it is owned by
# anyone but root or writable by group or others; its man pages format
# without a warning; a Linux program is stripped and hardened, and loads
# the C library at most; the Windows one bears the time of the sources;
# lintian passes the .deb; the source release builds, tests and installs
# from a read-only copy, as distcheck checks one.
# usage: check.sh [--stamp FILE] CHECK PACKAGE SOURCE-DIR [ARG...]
#        check.sh verdict PACKAGE STAMP-DIR NAME...
# SOURCE-DIR holds tests/, whose fixture and scripts the checks use.
# PACKAGE may be a man page itself for the checks man:*, which then check
# it as the build makes it.  A check that passes, or is skipped (exit 77,
# for a tool that is not installed), writes into FILE the checksum of the
# package that it checked: a skipped check does not keep the package from
# its .sha256, as a tool that was not there did not before.  verdict, run
# after the checks, writes the package's .sha256 beside it where each of
# the checks NAME has left in STAMP-DIR/NAME the checksum of the package
# as it is; otherwise it removes it and names the checks that failed.
set -u
export LC_ALL=C TZ=UTC0

# sum FILE: its SHA-256, as sha256sum writes it.
sum() { sha256sum "$1" | awk '{ print $1 }'; }

if [ "${1:-}" = verdict ]; then
	pkg=$2 stamps=$3
	shift 3
	name=${pkg##*/}
	rm -f "$pkg.sha256"
	[ -f "$pkg" ] || { echo "FAIL ($name): no such package" >&2; exit 1; }
	s=$(sum "$pkg") failed=""
	for check in "$@"; do
		[ "$(cat "$stamps/$check" 2>/dev/null)" = "$s" ] ||
			failed="$failed $check"
	done
	if [ -n "$failed" ]; then
		echo "FAIL ($name): it failed$failed; it has no .sha256" >&2
		exit 1
	fi
	(cd "${pkg%/*}" && sha256sum "$name" >"$name.sha256")
	echo "$name: checked"
	exit 0
fi

stamp=""
if [ "${1:-}" = --stamp ]; then
	stamp=$2
	shift 2
fi
check=$1 pkg=$2 src=$3
shift 3
name=${pkg##*/}
fail() {
	echo "FAIL ($name, $check): $*" >&2
	exit 1
}
skip() {
	echo "$name: $check skipped: $*"
	exit 77
}
say() { echo "$name: $*"; }

tmp=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
# dash runs the EXIT trap on a signal only by way of an exit.
trap 'exit 130' INT
trap 'exit 143' TERM
x=$tmp/x
mkdir "$x"

# unpack: the package into $x; its folder, for an archive that has one, in
# $top, and its program in $prog.
unpack() {
	top=""
	case $name in
	*.deb)
		dpkg-deb -x "$pkg" "$x" || fail "dpkg-deb cannot unpack it"
		prog=$x/usr/bin/classpass
		;;
	*.tar.gz)
		tar -xzf "$pkg" -C "$x" --no-same-owner || fail "tar cannot unpack it"
		top=${name%.tar.gz}
		prog=$x/$top/bin/classpass
		;;
	*.zip)
		command -v unzip >/dev/null 2>&1 || fail "no unzip to unpack it"
		unzip -q "$pkg" -d "$x" || fail "unzip cannot unpack it"
		top=${name%.zip}
		prog=$x/$top/classpass.exe
		;;
	*)
		fail "not a package that it checks"
		;;
	esac
}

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
	owners "$tmp/ids" >"$tmp/bad" || fail "$(cat "$tmp/bad")"
	tar -tvf "$1" >"$tmp/list"
	owners "$tmp/list" >"$tmp/bad" || fail "$(cat "$tmp/bad")"
}

# check_members: the owners and modes of what the package holds, and the
# folder that an archive holds all in, named for it, 755.
check_members() {
	case $name in
	*.deb)
		dpkg-deb --fsys-tarfile "$pkg" >"$tmp/data.tar" ||
			fail "dpkg-deb cannot read it"
		members "$tmp/data.tar"
		;;
	*.tar.gz)
		members "$pkg"
		top=${name%.tar.gz}
		head -1 "$tmp/list" | grep -qx "drwxr-xr-x [^ ]* *0 .* $top/" ||
			fail "the first member is not the folder $top/, 755"
		;;
	*.zip)
		command -v unzip >/dev/null 2>&1 || fail "no unzip to read it"
		# Zip records no owner (zip -X); its modes are Unix ones.
		unzip -Z "$pkg" | sed -n '/^[-d]/p' >"$tmp/list"
		awk '$1 ~ /^.....w/ || $1 ~ /^........w/ { print; bad = 1 }
			END { exit bad }' "$tmp/list" >"$tmp/bad" ||
			fail "writable by group or others: $(cat "$tmp/bad")"
		top=${name%.zip}
		head -1 "$tmp/list" | grep -q "^drwxr-xr-x .* $top/\$" ||
			fail "the first member is not the folder $top/, 755"
		;;
	*)
		fail "not a package that it checks"
		;;
	esac
}

# check_archive: the .deb's outer archive: plain files, 0644, owned by root.
check_archive() {
	ar tv "$pkg" >"$tmp/ar" || fail "ar cannot read it"
	awk '$1 != "rw-r--r--" || $2 != "0/0" { print; bad = 1 }
		END { exit bad }' "$tmp/ar" >"$tmp/bad" ||
		fail "outer archive members: $(cat "$tmp/bad")"
}

# check_installed_size: the .deb's Installed-Size lies between the files'
# own size and what dpkg-gencontrol would count, whatever disk it was
# built on.
check_installed_size() {
	dpkg-deb --fsys-tarfile "$pkg" | tar --numeric-owner -tvf - >"$tmp/ids" ||
		fail "dpkg-deb cannot read it"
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
}

# check_program CASE [EMULATOR...]: the packaged program end to end, as
# the tests run the built one: its report, byte for byte, or its failure.
check_program() {
	case=$1
	shift
	unpack
	os=posix
	case $name in
	*.zip)
		os=windows
		[ $# -gt 0 ] || fail "no emulator to run classpass.exe"
		;;
	esac
	sh "$src/tests/end-to-end.sh" "$case" "$src/tests/expected.big5" \
		"$src/tests/expected.utf8" $os "$@" "$prog" >"$tmp/run" 2>&1
	rc=$?
	cat "$tmp/run"
	[ $rc -ne 77 ] || exit 77
	[ $rc -eq 0 ] || fail "the packaged program, case $case"
}

# check_elf WHAT: the packaged ELF program, read by scanelf (Debian's
# pax-utils), which knows every processor.  stripped: no symbols, as the
# strip of the install leaves it; comment: no .comment; pie: position
# independent (ET_DYN, not ET_EXEC); relro: its relocations read-only once
# resolved; now: all of them resolved at start (BIND_NOW); stack: not
# executable; canary: the stack protector's check imported from the C
# library, as a program built with it does.
check_elf() {
	# These checks ran before scanelf did them: a missing tool fails.
	command -v scanelf >/dev/null 2>&1 ||
		fail "scanelf, which reads the ELF program, is not installed (Debian's pax-utils)"
	unpack
	what=${prog#"$x"/}
	[ -f "$prog" ] || fail "no $what"
	case $1 in
	stripped)
		got=$(scanelf -BF %k -k .symtab "$prog" | awk '{ print $1 }')
		[ "$got" = - ] || fail "$what is not stripped: it has $got"
		;;
	comment)
		got=$(scanelf -BF %k -k .comment "$prog" | awk '{ print $1 }')
		[ "$got" = - ] || fail "$what has a .comment"
		;;
	pie | relro | now | stack)
		# The type, the marks of the stack, of RELRO and of the
		# loaded segments, and the binding.
		set -- "$1" $(scanelf -BF '%o %e %b' "$prog")
		[ $# -ge 6 ] || fail "scanelf: $*"
		case $1 in
		pie) [ "$2" = ET_DYN ] || fail "$what is not PIE: $2" ;;
		relro) [ "$4" = R-- ] || fail "$what has no RELRO: $4" ;;
		now) [ "$6" = NOW ] || fail "$what is not bound at start: $6" ;;
		stack) [ "$3" = RW- ] || fail "$what: stack $3, not RW-" ;;
		esac
		;;
	canary)
		got=$(scanelf -BF %s -s -__stack_chk_fail "$prog" | awk '{ print $1 }')
		[ "$got" != - ] || fail "$what has no stack protector"
		;;
	*)
		fail "no such check of an ELF program: $1"
		;;
	esac
}

# check_hardening: what a Debian build of it would show, the same from one
# release of devscripts to the next.  hardening-check asks on every
# processor for the marks of x86-64's CET and, since devscripts 2.25, of
# arm64's branch protection (BTI and PAC).  CET is not asked for: the C
# library's start files carry no CET marks, so the program cannot.
# Branch protection is asked for on arm64 alone, where it exists; an older
# hardening-check, which knows no --nobranchprotection, does not look for
# it.
check_hardening() {
	command -v hardening-check >/dev/null 2>&1 ||
		skip "not installed (Debian's devscripts)"
	unpack
	arch=$(dpkg-deb -f "$pkg" Architecture)
	opts=--nocfprotection
	if [ "$arch" != arm64 ] && hardening-check --help 2>&1 |
		grep -q -e '--nobranchprotection'; then
		opts="$opts --nobranchprotection"
	fi
	hardening-check $opts "$prog" >"$tmp/hardening" 2>&1 ||
		fail "hardening-check $opts: $(cat "$tmp/hardening")"
}

check_lintian() {
	command -v lintian >/dev/null 2>&1 ||
		skip "not installed (Debian's lintian)"
	# Its scratch files go with ours.
	TMPDIR=$tmp lintian --fail-on error,warning,info,pedantic \
		--display-info --pedantic "$pkg" >"$tmp/lintian" 2>&1 ||
		fail "lintian: $(cat "$tmp/lintian")"
	grep -v '^running with root privileges' "$tmp/lintian" || :
}

# check_libraries OBJDUMP [REGEX]: what the packaged program loads at
# start, as the tests check the built one; nothing, without REGEX.
check_libraries() {
	unpack
	sh "$src/tests/libraries.sh" "$1" "$prog" "${2:-}" >"$tmp/libs" 2>&1 ||
		fail "$(cat "$tmp/libs")"
}

# check_exe_time OBJDUMP: the linker writes no time into classpass.exe's
# header; strip writes the epoch, the release time that cpack read
# (release-time.cmake).
check_exe_time() {
	unpack
	epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog \
		-l "$src/packaging/changelog" -STimestamp)} ||
		fail "no release time: no SOURCE_DATE_EPOCH, no dpkg-parsechangelog"
	stamp=$(date -d "@$epoch" '+%a %b %e %T %Y')
	"$1" -p "$prog" | grep -qxF "Time/Date		$stamp" ||
		fail "classpass.exe is not stamped $stamp"
}

# check_distcheck: the source release, as a packager gets it: read-only,
# built out of its tree, tested and installed, with no git to reach for.
# It is configured, built and tested as Debian's debhelper does it, with
# no option to ask for the tests: they must run all the same.
check_distcheck() {
	unpack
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
	sh "$src/tests/end-to-end.sh" bytes "$src/tests/expected.big5" \
		"$src/tests/expected.utf8" posix "$tmp/stage/usr/bin/classpass" \
		>"$tmp/run" 2>&1 || fail "the installed program: $(cat "$tmp/run")"
}

# The man pages, each formatted as its readers get it.  In man-db (groff)
# and, where it is there, in mandoc: without a warning (lint; widths, for
# man-db's), and with no line wider than the terminal, at 80 columns and
# at 50 (widths), nor broken before a stop or after an opening bracket
# (breaks).  And as man-db hands it to the pager in a Big5 and in a UTF-8
# locale: without a warning, and with no byte of a character beyond ASCII
# overstruck (followed by a backspace), which a pager that backs up a byte
# at a time pairs wrongly (overstrike).

# page LANG: the page to check in $page: PACKAGE itself, or the one in
# the package for LANG (en, or a folder such as zh_TW).
page() {
	case $name in
	*.[1-9] | *.[1-9].gz)
		page=$pkg
		;;
	*)
		unpack
		case $1 in
		en) sub=man1 ;;
		*) sub=$1/man1 ;;
		esac
		page=$(find "$x" -path "*/man/$sub/classpass.1*" -type f | head -1)
		[ -n "$page" ] || fail "no man page in $sub"
		;;
	esac
	p=${page#"$x"/}
	# A Chinese page cannot be set on an ASCII device, and says so.
	case $page in
	*/man/zh_TW/*) locs=C.UTF-8 ;;
	*) locs="C C.UTF-8" ;;
	esac
}

needman() {
	command -v man >/dev/null 2>&1 || skip "no man (Debian's man-db)"
}

# mandb LOCALE COLUMNS: the page as man-db formats it, in $tmp/page; what
# it warns in $tmp/warn.  man-db's sandbox refuses what a preloaded library
# may do (libfaketime's semaphores); the page is ours.
mandb() {
	LC_ALL=$1 MANWIDTH=$2 MAN_DISABLE_SECCOMP=1 \
		man --warnings -l "$page" >"$tmp/page" 2>"$tmp/warn"
}

# mandocs COLUMNS: the page as mandoc formats it, plain, in $tmp/page.
mandocs() {
	mandoc -Tutf8 -O width=$1 "$page" |
		LC_ALL=C.UTF-8 sed "s/.$(printf '\b')//g" >"$tmp/page"
}

check_man_lint() {
	page "$1"
	command -v mandoc >/dev/null 2>&1 ||
		skip "mandoc not installed (Debian's mandoc)"
	w=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "$p: $w"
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

check_man_widths() {
	page "$1"
	needman
	widths=""
	for cols in 80 50; do
		for loc in $locs; do
			mandb $loc $cols
			[ ! -s "$tmp/warn" ] ||
				fail "$p in $loc at $cols columns: $(cat "$tmp/warn")"
			fits "$p in man-db, $loc" $cols
		done
		widths="$widths, man-db $w/$cols"
		if command -v mandoc >/dev/null 2>&1; then
			mandocs $cols
			fits "$p in mandoc" $cols
			widths="$widths, mandoc $w/$cols"
		fi
	done
	command -v mandoc >/dev/null 2>&1 ||
		say "mandoc's widths skipped: not installed (Debian's mandoc)"
	say "$p: widest lines${widths#,}"
}

# breaks WHAT COLUMNS: no line of $tmp/page starts with punctuation that
# closes or pauses, nor ends in a bracket that opens.
breaks() {
	LC_ALL=C.UTF-8 grep -m 1 -E '^ *[，。、；：？！）」』]|[（「『]$' "$tmp/page" \
		>"$tmp/bad" || return 0
	fail "$1 at $2 columns: a line broken at a bracket or a stop: $(cat "$tmp/bad")"
}

check_man_breaks() {
	page "$1"
	needman
	# A wide character (CJK, full-width forms) in UTF-8.
	wide=$(printf '[\343-\351\357][\200-\277][\200-\277]')
	for cols in 80 50; do
		for loc in $locs; do
			mandb $loc $cols
			breaks "$p in man-db, $loc" $cols
			# groff joins the lines of Chinese with no space
			# (mandoc breaks at the space).
			LC_ALL=C grep -m 1 "$wide $wide" "$tmp/page" >"$tmp/gap" &&
				fail "$p in $loc at $cols columns: a space in Chinese:" \
					"$(cat "$tmp/gap")"
		done
		if command -v mandoc >/dev/null 2>&1; then
			mandocs $cols
			breaks "$p in mandoc" $cols
		fi
	done
}

check_man_overstrike() {
	page "$1"
	needman
	zh=""
	for loc in zh_TW.BIG5 zh_TW.UTF-8; do
		if locale -a | sed 's/utf8$/utf-8/' | grep -qix "$loc"; then
			zh="$zh $loc"
		else
			say "$p not checked in $loc: no such locale" \
				"(Debian's locales, then localedef -i zh_TW -f ${loc#*.} $loc)"
		fi
	done
	[ -n "$zh" ] || skip "no zh_TW locale"
	bs=$(printf '\b')
	for loc in $zh; do
		# In the locale's own encoding, no warning either.
		for cols in 80 50; do
			mandb $loc $cols
			[ ! -s "$tmp/warn" ] ||
				fail "$p in $loc at $cols columns: $(cat "$tmp/warn")"
		done
		# groff 1.23 writes SGR escapes where 1.22 overstrikes; without
		# them it overstrikes too, as for a pager that takes no escapes.
		n=$(LC_ALL=$loc MAN_KEEP_FORMATTING=1 MANWIDTH=80 \
			GROFF_NO_SGR=1 MAN_DISABLE_SECCOMP=1 man -l "$page" 2>&1 |
			LC_ALL=C grep -c "[$(printf '\200-\377')]$bs")
		[ "$n" -eq 0 ] ||
			fail "$p in $loc: $n lines with a byte beyond ASCII overstruck"
	done
}

if [ -n "$stamp" ]; then
	rm -f "$stamp"
	s=$(sum "$pkg") || fail "no such package"
fi
case $check in
members | archive | program | elf | lintian | libraries | distcheck)
	(check_$check "$@") ;;
hardening-check) (check_hardening "$@") ;;
installed-size) (check_installed_size "$@") ;;
exe-time) (check_exe_time "$@") ;;
man:lint | man:widths | man:breaks | man:overstrike)
	(check_man_${check#man:} "$@") ;;
*) fail "no such check" ;;
esac
rc=$?
if [ -n "$stamp" ] && { [ $rc -eq 0 ] || [ $rc -eq 77 ]; }; then
	mkdir -p "${stamp%/*}" && printf '%s\n' "$s" >"$stamp"
fi
exit $rc
