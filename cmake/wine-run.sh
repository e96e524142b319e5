#!/bin/sh
# Runs a Windows program under Wine for the tests, as every test runs one
# (CMAKE_CROSSCOMPILING_EMULATOR names this script).
# usage: wine-run.sh WINE PROGRAM [ARG...]
# WINE is Wine's loader; WINEPREFIX, in the environment, is the tests'
# prefix.
#
# Debian's wine64 has no preloader to keep the low addresses free for
# Windows: about one start in several thousand, the kernel puts the
# loader's heap where Wine maps the shared user data, 0x7ffe0000, and Wine
# exits 1 before the program runs.  So Wine runs with the address space
# laid out without randomisation (setarch -R), where the system lets a
# process ask for that; where it does not, Wine runs as it is.
#
# A start that fails all the same is told from the program's own failure
# by what Wine says of it, in the one class of its diagnostics that is
# enabled, err on the channel virtual:
#   err:virtual:virtual_alloc_first_teb wine: failed to map the shared
#   user data: c0000018
# Wine writes it to the standard error that the program has too, so the
# run's standard error is kept, then passed on unchanged: the program's
# bytes, which the tests compare byte for byte, and nothing else.  A run
# whose start failed so is made once more, in its place, and noted in the
# file PREFIX-failed-starts.log beside the prefix, where wine.sh shows it
# after the tests.  Only when the second start fails too is a line added
# to standard error: the run fails then in any case.  A program that exits
# 1 without these words fails as it is, every time.
set -u
export WINEDEBUG=-all,err+virtual
here=$(dirname "$0")
# The tests' voice: failure and fail.
# shellcheck source=tests/lib.sh
. "$here/../tests/lib.sh"
label="wine run"

# Wine's server holds open the files of all its clients, and the default
# limit of 1024 is not enough for a hundred programs at once: Wine 10 fails
# some of them as they start (status c000011f, too many open files, then
# exit status 53), before they run.  wine.sh raises it for the server
# that it starts, and this for one that Wine starts: to 4096 at least,
# where the hard limit allows it.  util-linux's prlimit sets the soft limit
# alone, where sh's ulimit -n would set the hard limit with it.  Quietly:
# this standard error is the program's.
if lim=$(prlimit --pid $$ --nofile --noheadings --raw --output=SOFT,HARD \
	2>/dev/null); then
	soft=${lim% *} hard=${lim#* }
	if [ "$soft" != unlimited ] && [ "$soft" -lt 4096 ]; then
		n=4096
		[ "$hard" = unlimited ] || [ "$hard" -ge "$n" ] || n=$hard
		prlimit --pid $$ --nofile="$n:" 2>/dev/null
	fi
fi

if setarch -R true >/dev/null 2>&1; then
	set -- setarch -R "$@"
fi

# With no standard error there is nothing to keep: the program gets none
# either.
[ -e /proc/self/fd/2 ] || exec "$@"

# The kept standard error lies in the build folder, beside the prefix,
# where a run that is killed leaves it, not in TMPDIR.  dash runs the EXIT trap
# on a signal only by way of an exit, so each signal exits, with the
# shell's status for it.
prefix=${WINEPREFIX:+${WINEPREFIX%/}}
where=${prefix:-${TMPDIR:-/tmp}/wine}
err=$(mktemp "$where-stderr.XXXXXX") ||
	fail "mktemp cannot make a file for standard error, $where-stderr.XXXXXX"
trap 'rm -f "$err"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# run: runs the command, its standard error kept in $err.
run() {
	"$@" 2>"$err"
	rc=$?
}

# unstarted: the last run is one that Wine failed to start; its words are
# in $said.
unstarted() {
	[ "$rc" -ne 0 ] || return 1
	said=$(LC_ALL=C grep -a -m1 "^$tid$teb " "$err")
}
# Wine's line, after the number of the thread where Wine writes one.
tid='\([0-9a-f]\{4,\}:\)\{0,1\}'
teb=err:virtual:virtual_alloc_first_teb

# note LINE: LINE into the prefix's note of failed starts.
note() {
	[ -z "$prefix" ] || printf '%s\n' "$1" >>"$prefix-failed-starts.log"
}

run "$@"
if unstarted; then
	first=$said
	run "$@"
	if unstarted; then
		note "$*: Wine failed to start twice: $first; $said"
		cat "$err" >&2
		failure "Wine failed to start the program twice, $*: $said"
		exit "$rc"
	fi
	note "$*: Wine failed to start ($first); run once more: exit status $rc"
fi
cat "$err" >&2
exit "$rc"
