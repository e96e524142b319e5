#!/bin/sh
# Checks that a static program as built, before it is stripped, has the
# stack protector: main, which keeps the report's buffer on its stack,
# calls __stack_chk_fail where its canary has changed.  A static program
# imports nothing that would show this once it is stripped, as a package
# has it.
# usage: canary.sh OBJDUMP FILE
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=canary
[ $# -eq 2 ] || usage "canary.sh OBJDUMP FILE"
objdump=$1 file=$2
label="program.canary, ${file##*/}"
LC_ALL=C
export LC_ALL
scratch

# main's code: from its label to the blank line after it, as GNU's
# objdump and LLVM's both print it.
"$objdump" -d "$file" >"$tmp/code" || fail "$objdump cannot read $file"
awk '/<main>:$/ { m = 1 } m && /^$/ { exit } m' "$tmp/code" >"$tmp/main"
grep -q '<main>:' "$tmp/main" ||
	fail "$file: no function main to read (stripped?)"
grep -q '<__stack_chk_fail[@>]' "$tmp/main" ||
	fail "$file: main has no stack protector (no call of __stack_chk_fail)"
echo "$file: main calls __stack_chk_fail"
