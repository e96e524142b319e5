#!/bin/sh
# Sourced by the tests that run in a locale: loads LOCALE succeeds where
# the C library can set LOCALE, and says why not in $why where it cannot.
# Whether it loads is the C library's to say, not a list's: localedef's
# archive, Debian's locales-all and a folder in LOCPATH each name it their
# own way (locales-all lists zh_TW.BIG5 as zh_TW).  It loads where locale,
# set to it, complains of nothing, and works in the character set that the
# name asks for: glibc, given a name that it does not have, may load the
# same name without its character set, in another.  C and POSIX are in
# every C library.
loads() {
	why=""
	case $1 in
	C | POSIX) return 0 ;;
	esac
	if ! command -v locale >/dev/null; then
		why="no locale command to tell whether $1 loads"
		return 1
	fi
	if ! why=$(LC_ALL=$1 locale charmap 2>&1 >/dev/null); then
		why="locale $1 does not load here: locale charmap failed: $why"
		return 1
	fi
	why=$(printf '%s\n' "$why" |
		LC_ALL=C awk '{ printf "%s%s", (NR > 1 ? "; " : ""), $0 }')
	if [ -n "$why" ]; then
		why="locale $1 does not load here: $why"
		return 1
	fi
	case $1 in
	*.*)
		charmap=$(LC_ALL=$1 locale charmap 2>/dev/null)
		codeset=${1#*.}
		codeset=${codeset%%@*}
		if [ "$(locale_norm "$codeset")" != "$(locale_norm "$charmap")" ]; then
			why="locale $1 loads in $charmap, not in $codeset"
			return 1
		fi
		;;
	esac
}

# locale_norm NAME: a character set's name, as locales spell it in any
# case, with or without its hyphens (UTF-8, utf8).
locale_norm() {
	printf '%s\n' "$1" | LC_ALL=C tr '[:upper:]' '[:lower:]' | LC_ALL=C sed 's/[-_]//g'
}

# locale_hint LOCALE: how to have LOCALE without root, as a package's build
# must: made by localedef into a folder, which LOCPATH then names for the
# tests.  (With root: Debian's locales-all, or localedef into the system.)
locale_hint() {
	case $1 in
	*.*) charmap=${1#*.} ;;
	*) charmap=UTF-8 ;;
	esac
	charmap=${charmap%%@*}
	echo "to have it without root, make it in a folder," \
		"localedef -i ${1%%.*} -f $charmap DIR/$1, and run the tests" \
		"with LOCPATH=DIR (Debian's locales has localedef's sources;" \
		"with root, Debian's locales-all has $1)"
}
