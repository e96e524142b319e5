#!/bin/sh
# Checks one mark of a packaged ELF program, as scanelf (Debian's
# pax-utils), which knows every processor, reads it.
# usage: elf.sh MARK PROGRAM
# MARK is one of
#   stripped  no symbols, as the strip of the install leaves it;
#   comment   no .comment;
#   pie       position independent (ET_DYN, not ET_EXEC);
#   relro     its relocations read-only once resolved;
#   now       all of them resolved at start (BIND_NOW);
#   stack     not executable;
#   canary    the stack protector's check imported from the C library, as
#             a program built with it does.
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=elf
[ $# -eq 2 ] || usage "elf.sh MARK PROGRAM"
mark=$1 prog=$2
what=${prog##*/}
label="$what, elf $mark"
# These checks ran before scanelf did them: a missing tool fails.
command -v scanelf >/dev/null 2>&1 ||
	fail "scanelf, which reads the ELF program, is not installed (Debian's pax-utils)"
[ -f "$prog" ] || fail "no $what"
case $mark in
stripped)
	got=$(scanelf -BF %k -k .symtab "$prog" | awk '{ print $1 }')
	[ "$got" = - ] || fail "$what is not stripped: it has $got"
	;;
comment)
	got=$(scanelf -BF %k -k .comment "$prog" | awk '{ print $1 }')
	[ "$got" = - ] || fail "$what has a .comment"
	;;
pie | relro | now | stack)
	# The type, the marks of the stack, of RELRO and of the loaded
	# segments, and the binding.
	# shellcheck disable=SC2046 # scanelf's words, split into $1...
	set -- $(scanelf -BF '%o %e %b' "$prog")
	[ $# -ge 5 ] || fail "scanelf: $*"
	case $mark in
	pie) [ "$1" = ET_DYN ] || fail "$what is not PIE: $1" ;;
	relro) [ "$3" = R-- ] || fail "$what has no RELRO: $3" ;;
	now) [ "$5" = NOW ] || fail "$what is not bound at start: $5" ;;
	stack) [ "$2" = RW- ] || fail "$what: stack $2, not RW-" ;;
	esac
	;;
canary)
	got=$(scanelf -BF %s -s -__stack_chk_fail "$prog" | awk '{ print $1 }')
	[ "$got" != - ] || fail "$what has no stack protector"
	;;
*)
	fail "no such mark of an ELF program"
	;;
esac
