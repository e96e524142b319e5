#!/bin/sh
# Checks a man page as its readers get it, formatted by man-db (groff)
# and, where it is there, by mandoc.
# usage: man-page.sh CHECK PAGE LANG SOURCE
# LANG is the page's language: en, or zh_TW for the Traditional Chinese
# page, which cannot be set on an ASCII device and says so.  SOURCE is the
# page's source in doc/, which a failure names.  CHECK is one of
#   lint       mandoc -Tlint finds nothing to warn of;
#   widths     no warning from man-db, and no line wider than the terminal,
#              at 80 columns and at 50, a wide character counting two;
#   breaks     no line broken before a stop or after an opening bracket,
#              and no space between two Chinese characters in groff's;
#   overstrike as man-db hands it to the pager in a zh_TW locale, Big5 and
#              UTF-8: without a warning, and with no byte of a character
#              beyond ASCII overstruck (followed by a backspace), which a
#              pager that backs up a byte at a time pairs wrongly.
# A check that needs a tool or locale the machine lacks exits 77, which
# CTest takes as a skip, and says what to install.  A tool that is there
# and fails fails the check, naming it.
set -u
export LC_ALL=C TZ=UTC0
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
# shellcheck source=tests/locale.sh
. "$here/locale.sh"
label=man-page
[ $# -eq 4 ] ||
	usage "man-page.sh lint|widths|breaks|overstrike PAGE en|zh_TW SOURCE"
check=$1 page=$2 lang=$3 source=$4
case $check in
lint | widths | breaks | overstrike) ;;
*) usage "man-page.sh lint|widths|breaks|overstrike PAGE en|zh_TW SOURCE" ;;
esac
p=${page##*/man/}
p=man/$p
label="$p from doc/${source##*/}, $check"
say() { echo "$p: $*"; }
[ -f "$page" ] || fail "no such page: $page"
case $lang in
en) locs="C C.UTF-8" ;;
*) locs=C.UTF-8 ;;
esac

scratch

needman() {
	command -v man >/dev/null 2>&1 || skip "no man (Debian's man-db)"
}
hasmandoc() { command -v mandoc >/dev/null 2>&1; }

# format_man LOCALE COLUMNS [VARIABLE=VALUE...]: the page as man-db formats
# it, in $tmp/page; what it warns, in $tmp/warn.  man-db's sandbox refuses
# what a preloaded library may do (libfaketime's semaphores); the page is
# ours.
format_man() {
	loc=$1 cols=$2
	shift 2
	env LC_ALL="$loc" MANWIDTH="$cols" MAN_DISABLE_SECCOMP=1 "$@" \
		man --warnings -l "$page" >"$tmp/page" 2>"$tmp/warn" ||
		fail "man-db's man in $loc at $cols columns exited $?:" \
			"$(cat "$tmp/warn")"
}

# format_mandoc COLUMNS: the page as mandoc formats it, plain, in $tmp/page.
format_mandoc() {
	mandoc -Tutf8 -O width="$1" "$page" >"$tmp/mandoc" 2>"$tmp/warn" ||
		fail "mandoc -Tutf8 at $1 columns exited $?: $(cat "$tmp/warn")"
	LC_ALL=C.UTF-8 sed "s/.$(printf '\b')//g" "$tmp/mandoc" >"$tmp/page"
}

# nowarning WHERE: man-db warned of nothing.
nowarning() {
	[ ! -s "$tmp/warn" ] || fail "$1: $(cat "$tmp/warn")"
}

# fits WHAT COLUMNS: no line of $tmp/page is wider than COLUMNS; w is the
# widest.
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

case $check in
lint)
	hasmandoc || skip "mandoc not installed (Debian's mandoc)"
	w=$(mandoc -Tlint -W warning "$page" 2>&1) ||
		fail "mandoc -Tlint exited $?: $w"
	;;
widths)
	needman
	widths=""
	for cols in 80 50; do
		for loc in $locs; do
			format_man "$loc" "$cols"
			nowarning "in $loc at $cols columns"
			fits "in man-db, $loc" "$cols"
		done
		widths="$widths, man-db $w/$cols"
		if hasmandoc; then
			format_mandoc "$cols"
			fits "in mandoc" "$cols"
			widths="$widths, mandoc $w/$cols"
		fi
	done
	hasmandoc ||
		say "mandoc's widths not checked: mandoc not installed (Debian's mandoc)"
	say "widest lines${widths#,}"
	;;
breaks)
	needman
	# A wide character (CJK, full-width forms) in UTF-8.
	wide=$(printf '[\343-\351\357][\200-\277][\200-\277]')
	for cols in 80 50; do
		for loc in $locs; do
			format_man "$loc" "$cols"
			breaks "in man-db, $loc" "$cols"
			# groff joins the lines of Chinese with no space
			# (mandoc breaks at the space).
			LC_ALL=C grep -m 1 "$wide $wide" "$tmp/page" >"$tmp/gap" &&
				fail "in $loc at $cols columns: a space in Chinese:" \
					"$(cat "$tmp/gap")"
		done
		if hasmandoc; then
			format_mandoc "$cols"
			breaks "in mandoc" "$cols"
		fi
	done
	;;
overstrike)
	needman
	zh=""
	for loc in zh_TW.BIG5 zh_TW.UTF-8; do
		if loads $loc; then
			zh="$zh $loc"
		else
			say "not checked in $loc: $why; $(locale_hint $loc)"
		fi
	done
	[ -n "$zh" ] || skip "no zh_TW locale loads; $(locale_hint zh_TW.UTF-8)"
	bs=$(printf '\b')
	for loc in $zh; do
		# In the locale's own encoding, no warning either.
		for cols in 80 50; do
			format_man "$loc" "$cols"
			nowarning "in $loc at $cols columns"
		done
		# groff 1.23 writes SGR escapes where 1.22 overstrikes; without
		# them it overstrikes too, as for a pager that takes no escapes.
		format_man "$loc" 80 MAN_KEEP_FORMATTING=1 GROFF_NO_SGR=1
		n=$(LC_ALL=C grep -c "[$(printf '\200-\377')]$bs" "$tmp/page")
		[ "$n" -eq 0 ] ||
			fail "in $loc: $n lines with a byte beyond ASCII overstruck"
	done
	;;
esac
exit 0
