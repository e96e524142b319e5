#!/bin/sh
# Checks that an executable loads only the libraries allowed.
# usage: libraries.sh OBJDUMP FILE [REGEX]
# REGEX, an extended regular expression matched whole and without regard
# to case, says which library names are allowed.  An empty or missing
# REGEX means a static executable: no library and no program interpreter
# at all.
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=libraries
[ $# -eq 2 ] || [ $# -eq 3 ] || usage "libraries.sh OBJDUMP FILE [REGEX]"
objdump=$1 file=$2 allowed=${3:-}
label="libraries, ${file##*/}"
# objdump's words, and what the tools read in them, in English: in other
# locales objdump says, for one, "Nom DLL:".
LC_ALL=C
export LC_ALL

headers=$("$objdump" -p "$file") || fail "$objdump cannot read $file"
# ELF shows "NEEDED libc.so.6", PE "DLL Name: KERNEL32.dll".
libs=$(printf '%s\n' "$headers" |
	sed -n 's/^[[:space:]]*NEEDED[[:space:]]*//p
		s/^[[:space:]]*DLL Name:[[:space:]]*//p')
# words LIST: the lines of LIST on one line.
words() { printf '%s\n' "$1" | paste -s -d ' ' -; }
echo "$file loads: $(words "${libs:-nothing}")"

if [ -z "$allowed" ]; then
	[ -z "$libs" ] || fail "$file, a static executable, loads $(words "$libs")"
	if printf '%s\n' "$headers" | grep -q '^[[:space:]]*INTERP[[:space:]]'; then
		fail "$file, a static executable, names a program interpreter"
	fi
	exit 0
fi
[ -n "$libs" ] || fail "no libraries found in $file"
if bad=$(printf '%s\n' "$libs" | grep -Eivx "$allowed"); then
	fail "$file loads what is not allowed: $(words "$bad")"
fi
