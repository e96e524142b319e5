#!/bin/sh
# Checks the project's shell as Debian's tools read it: every script in
# cmake/, tests/, packaging/ and .ci/, by its first line, with shellcheck,
# and those for POSIX sh with checkbashisms too (.ci/'s are bash's).  A rule
# waived is waived on its line, which says why.
# usage: shell.sh SOURCE-DIR
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=shell
[ $# -eq 1 ] || usage "shell.sh SOURCE-DIR"
cd "$1" || fail "no source folder $1"
command -v shellcheck >/dev/null 2>&1 ||
	skip "no shellcheck (Debian's shellcheck)"
command -v checkbashisms >/dev/null 2>&1 ||
	skip "no checkbashisms (Debian's devscripts)"
scratch
: >"$tmp/sh"
: >"$tmp/bash"
for d in cmake tests packaging .ci; do
	[ -d "$d" ] || continue
	find "$d" -type f >"$tmp/files" || fail "find cannot list $d"
	while IFS= read -r f; do
		IFS= read -r first <"$f" || first=""
		case $first in
		'#!/bin/sh' | '#!/usr/bin/env sh') echo "$f" >>"$tmp/sh" ;;
		'#!/bin/bash' | '#!/usr/bin/env bash') echo "$f" >>"$tmp/bash" ;;
		esac
	done <"$tmp/files"
done
sort -o "$tmp/sh" "$tmp/sh"
sort -o "$tmp/bash" "$tmp/bash"
[ -s "$tmp/sh" ] || fail "no shell script found in $1"
# The sourced files are followed from the scripts that source them, by the
# paths that their directives give from here.
xargs shellcheck -x <"$tmp/sh" >"$tmp/out" 2>&1 ||
	fail "shellcheck finds, in $1: $(cat "$tmp/out")"
if [ -s "$tmp/bash" ]; then
	xargs shellcheck -x <"$tmp/bash" >"$tmp/out" 2>&1 ||
		fail "shellcheck finds, in $1: $(cat "$tmp/out")"
fi
xargs checkbashisms <"$tmp/sh" >"$tmp/out" 2>&1 ||
	fail "checkbashisms finds, in $1: $(cat "$tmp/out")"
echo "shellcheck and checkbashisms: clean: $(paste -s -d ' ' "$tmp/sh")"
[ ! -s "$tmp/bash" ] ||
	echo "shellcheck: clean: $(paste -s -d ' ' "$tmp/bash")"
