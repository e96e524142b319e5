#!/bin/sh
# Checks that an executable loads only the libraries allowed.
# usage: libraries.sh OBJDUMP FILE REGEX
# REGEX, an extended regular expression matched whole and without regard
# to case, says which library names are allowed.
set -u
objdump=$1 file=$2 allowed=$3

# ELF shows "NEEDED libc.so.6", PE "DLL Name: KERNEL32.dll".
libs=$("$objdump" -p "$file" |
	sed -n 's/^[[:space:]]*NEEDED[[:space:]]*//p
		s/^[[:space:]]*DLL Name:[[:space:]]*//p') || exit 1
echo "$file loads:" $libs
if [ -z "$libs" ]; then
	echo "FAIL: no libraries found in $file" >&2
	exit 1
fi
if bad=$(echo "$libs" | grep -Eivx "$allowed"); then
	echo "FAIL: not allowed:" $bad >&2
	exit 1
fi
