#!/bin/sh
# Checks the .deb's program with hardening-check, as a Debian build of it
# would be checked, the same from one release of devscripts to the next.
# hardening-check asks on every processor for the marks of x86-64's CET
# and, since devscripts 2.25, of arm64's branch protection (BTI and PAC).
# CET is not asked for: the C library's start files carry no CET marks,
# so the program cannot.  Branch protection is asked for on arm64 alone,
# where it exists; an older hardening-check, which knows no
# --nobranchprotection, does not look for it.
# usage: hardening.sh PACKAGE PROGRAM
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=hardening
[ $# -eq 2 ] || usage "hardening.sh PACKAGE PROGRAM"
pkg=$1 prog=$2
label="${1##*/}, hardening-check"
command -v hardening-check >/dev/null 2>&1 ||
	skip "not installed (Debian's devscripts)"
scratch
arch=$(dpkg-deb -f "$pkg" Architecture)
opts=--nocfprotection
# Its --help exits 1 on some releases: only its words count here, and the
# check below fails where hardening-check cannot run.
help=$(hardening-check --help 2>&1) || :
case $arch:$help in
arm64:*) ;;
*--nobranchprotection*) opts="$opts --nobranchprotection" ;;
esac
# shellcheck disable=SC2086 # $opts is one word or two.
hardening-check $opts "$prog" >"$tmp/hardening" 2>&1 ||
	fail "hardening-check $opts: $(cat "$tmp/hardening")"
