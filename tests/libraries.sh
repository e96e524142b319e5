#!/bin/sh
# Checks that an executable loads only the libraries allowed.
# usage: libraries.sh OBJDUMP FILE [REGEX]
# REGEX, an extended regular expression matched whole and without regard
# to case, says which library names are allowed.  An empty or missing
# REGEX means a static executable: no library and no program interpreter
# at all.
set -u
objdump=$1 file=$2 allowed=${3:-}
# objdump's words, and what the tools read in them, in English: in other
# locales objdump says, for one, "Nom DLL:".
LC_ALL=C
export LC_ALL

headers=$("$objdump" -p "$file") || exit 1
# ELF shows "NEEDED libc.so.6", PE "DLL Name: KERNEL32.dll".
libs=$(echo "$headers" |
	sed -n 's/^[[:space:]]*NEEDED[[:space:]]*//p
		s/^[[:space:]]*DLL Name:[[:space:]]*//p')
echo "$file loads:" ${libs:-nothing}

if [ -z "$allowed" ]; then
	[ -z "$libs" ] || {
		echo "FAIL: a static executable loads" $libs >&2
		exit 1
	}
	if echo "$headers" | grep -q '^[[:space:]]*INTERP[[:space:]]'; then
		echo "FAIL: a static executable names a program interpreter" >&2
		exit 1
	fi
	exit 0
fi
if [ -z "$libs" ]; then
	echo "FAIL: no libraries found in $file" >&2
	exit 1
fi
if bad=$(echo "$libs" | grep -Eivx "$allowed"); then
	echo "FAIL: not allowed:" $bad >&2
	exit 1
fi
