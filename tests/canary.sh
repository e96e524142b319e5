#!/bin/sh
# Checks that a static program as built, before it is stripped, has the
# stack protector: main, which keeps the report's buffer on its stack,
# calls __stack_chk_fail where its canary has changed.  A static program
# imports nothing that would show this once it is stripped, as a package
# has it.
# usage: canary.sh OBJDUMP FILE
set -u
objdump=$1 file=$2
LC_ALL=C
export LC_ALL

# main's code: from its label to the blank line after it, as GNU's
# objdump and LLVM's both print it.
code=$("$objdump" -d "$file" |
	awk '/<main>:$/ { m = 1 } m && /^$/ { exit } m') || exit 1
printf '%s\n' "$code" | grep -q '<main>:' || {
	echo "FAIL: $file: no function main to read (stripped?)" >&2
	exit 1
}
printf '%s\n' "$code" | grep -q '<__stack_chk_fail[@>]' || {
	echo "FAIL: $file: main has no stack protector (no call of __stack_chk_fail)" >&2
	exit 1
}
echo "$file: main calls __stack_chk_fail"
