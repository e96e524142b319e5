#!/bin/sh
# Makes the Wine prefix that the Windows tests run in, and starts and ends
# its Wine server.
# usage: wine.sh start WINESERVER... -- WINE...
#        wine.sh stop WINESERVER...
# WINESERVER is the command that runs wineserver for the prefix, as
# env -u TMPDIR WINEPREFIX=DIR /usr/lib/wine/wineserver (cmake/wine.cmake
# says why without TMPDIR); WINE, with its arguments, runs a Windows program
# in it.
#
# start: makes the prefix where there is none, in a step of its own, as
# Wine would make it unasked at the first program, and checks that a
# program runs in it.  A fresh prefix now and then fails to come up
# (Wine cannot load kernel32.dll): one that fails is removed and made
# once more, and what Wine said is shown each time.  Then one server runs
# all the tests, kept for 30 seconds after its last program rather than
# Wine's 3, so that it does not end and start again between two tests; it
# still ends by itself when a run is cut short.
# stop: ends it, and returns only once it has ended, so that nothing the
# tests started outlives them (a server left running keeps the build
# folder busy, and its prefix in use); then ends what Wine left running in
# the prefix, removes the folder of the server's socket, which the server
# leaves behind, and shows the runs that Wine failed to start and that
# were made once more (wine-run.sh notes them).  An interrupt of start
# ends the server that it started, as stop does.
set -u
here=$(dirname "$0")
# The tests' voice, quoting and scratch folder: failure, fail, quote and
# scratch.
# shellcheck source=tests/lib.sh
. "$here/../tests/lib.sh"
what=${1:-}
[ $# -eq 0 ] || shift
label="wine $what"

server=""
# The server's TMPDIR: the caller's, unless the command sets or unsets it.
base=${TMPDIR:-/tmp} unset=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
	server="$server $(quote "$1")"
	case $unset$1 in
	WINEPREFIX=*) prefix=${1#WINEPREFIX=} ;;
	TMPDIR=?*) base=${1#TMPDIR=} ;;
	-uTMPDIR | --unset=TMPDIR) base=/tmp ;;
	esac
	unset=""
	[ "$1" != -u ] || unset=-u
	# The folder of Wine's programs, the server's own.
	winedir=${1%/*}
	shift
done
[ $# -eq 0 ] || shift
if [ -z "${prefix:-}" ] || { [ "$what" = start ] && [ $# -eq 0 ]; }; then
	what=usage
fi

# limit SECONDS COMMAND...: runs COMMAND, ended after SECONDS where timeout
# is there to end it; a Wine that hangs fails as one that exits.
limit() {
	if command -v timeout >/dev/null; then
		timeout "$@"
	else
		shift
		"$@"
	fi
}

# wineserver ARG...: the prefix's server with ARGs; in limit, as limit
# runs a command and not a function.
wineserver() { eval "$server \"\$@\""; }

# files: a soft limit of 4096 open files at least, for this shell and what
# it starts, where the hard limit allows it.  Wine's server holds open the
# files of all its clients, and the default of 1024 is not enough for a
# hundred programs at once: Wine 10 fails some of them as they start
# (status c000011f, too many open files), before they run.  util-linux's
# prlimit sets the soft limit alone, where sh's ulimit -n would set the
# hard limit with it.
files() {
	lim=$(prlimit --pid $$ --nofile --noheadings --raw --output=SOFT,HARD \
		2>/dev/null) || return 0
	soft=${lim% *} hard=${lim#* }
	[ "$soft" = unlimited ] || [ "$soft" -ge 4096 ] && return 0
	n=4096
	[ "$hard" = unlimited ] || [ "$hard" -ge "$n" ] || n=$hard
	prlimit --pid $$ --nofile="$n:"
}

# died STATUS: how a command that ended with STATUS ended.
died() {
	if [ "$1" -gt 128 ] && sig=$(kill -l $(($1 - 128)) 2>/dev/null); then
		echo "died with status $1 (signal $sig)"
	else
		echo "exited with status $1"
	fi
}

# words FILE: what a command said, its lines joined, if anything.
words() {
	[ -s "$1" ] && printf ': %s' "$(sed '$!s/$/;/' "$1" | tr '\n' ' ' |
		sed 's/ *$//')"
}

# ended: returns once the server has ended, at once where none runs, and
# removes the folder of its socket then.  A server that has not ended
# within 60 seconds is killed.  Where it fails, $end says how.
ended() {
	eval "limit 60 $server -w" 2>"$tmp/w"
	rc=$?
	if [ "$rc" -eq 0 ]; then
		gone rm
		return 0
	fi
	if [ "$rc" -eq 124 ]; then
		end="the Wine server of $prefix has not ended within 60 seconds"
		failure "$end: killing it"
		wineserver -k
		wineserver -w && gone rm
	else
		# wineserver -w is the server's own program, which fails as the
		# server does where that cannot start: the folder that it made
		# for its socket is left empty.
		end="the Wine server of $prefix (wineserver -w, waiting for"
		end="$end it to end) $(died "$rc")$(words "$tmp/w")"
		failure "$end"
		gone rmdir
	fi
	return 1
}

# gone rm|rmdir: removes the folder of the socket of the prefix's server
# once the server has ended (rm), or where it is empty (rmdir): Wine never
# removes it.  It is server-DEV-INODE, by the prefix's device and inode,
# in a folder of the server's own in TMPDIR, wine-XXXXXX.  The server keeps
# that folder's name in the prefix, in the file wineserver; where the
# prefix has no such file, it is .wine-UID, which the user's servers share.
# No other server's folder is touched: wine-XXXXXX goes too, once empty.
gone() {
	ids=$(stat -c '%d %i' "$prefix" 2>/dev/null) || return 0
	sock=server-$(printf '%x-%x' "${ids% *}" "${ids#* }")
	if [ -f "$prefix/wineserver" ]; then
		dir=$(cat "$prefix/wineserver")
		case $dir in
		wine-*[!A-Za-z0-9]*) return 0 ;;
		wine-?*) ;;
		*) return 0 ;;
		esac
	else
		dir=.wine-$(id -u)
	fi
	if [ "$1" = rm ]; then
		rm -rf "${base:?}/$dir/$sock"
	else
		rmdir "$base/$dir/$sock" 2>/dev/null
	fi
	[ "$dir" = ".wine-$(id -u)" ] || rmdir "$base/$dir" 2>/dev/null
	return 0
}

# strays: ends the programs still running in the prefix once its server
# has ended, and says which.  A program that Wine was starting as its
# server ended waits for the server's reply for ever (services.exe has been
# seen to, on a busy machine).  They are the processes of Wine's own
# loader, in the folder of the server, with the prefix in their
# environment, which only their user may read.
strays() {
	for p in /proc/[0-9]*; do
		case $(readlink "$p/exe" 2>/dev/null) in
		"$winedir"/*) ;;
		*) continue ;;
		esac
		tr '\0' '\n' <"$p/environ" 2>/dev/null |
			grep -qxF "WINEPREFIX=$prefix" || continue
		name=$(cat "$p/comm" 2>/dev/null)
		kill -9 "${p#/proc/}" 2>/dev/null &&
			echo "Wine left ${name:-a program} (process ${p#/proc/})" \
				"running in $prefix after its server ended: killed."
	done
}

# up WINE...: the prefix, made where missing, runs a program, with the
# tests' server; what Wine said is in $log, why it failed in $why.
up() {
	# A prefix without its registry is one that a run cut short left.
	if [ ! -f "$prefix/system.reg" ]; then
		rm -rf "$prefix"
		limit 90 "$@" wineboot -i >"$log" 2>&1
		rc=$?
		# The server that made the prefix writes its registry as it
		# ends.
		if ! ended; then
			why="$end (wineboot -i: exit status $rc)"
			return 1
		fi
		if [ "$rc" -ne 0 ]; then
			why="wineboot -i: exit status $rc"
			return 1
		fi
	else
		: >"$log"
	fi
	# The server keeps the descriptors it is given: none of CTest's.
	wineserver -p30 </dev/null >/dev/null 2>"$tmp/p"
	rc=$?
	if [ "$rc" -ne 0 ]; then
		why="its server did not start: wineserver -p30 $(died "$rc")"
		why="$why$(words "$tmp/p")"
		return 1
	fi
	limit 60 "$@" cmd /c exit 0 >>"$log" 2>&1
	rc=$?
	[ "$rc" -eq 0 ] && return 0
	why="cmd /c exit 0: exit status $rc"
	# What every program loads first, and what a prefix that failed to
	# come up has been seen to lack.
	dll=drive_c/windows/system32/kernel32.dll
	[ -f "$prefix/$dll" ] || why="$why; no $dll in it"
	return 1
}

# said TRY: what went wrong, and Wine's words.
said() {
	echo "The Wine prefix $prefix failed to come up ($1): $why."
	if [ -s "$log" ]; then
		echo "Wine said:"
		sed 's/^/	/' "$log"
	else
		echo "Wine said nothing."
	fi
}

# interrupted STATUS: start, cut short by a signal, ends the server that it
# may have started, which would leave its folder in /tmp, and exits.
# shellcheck disable=SC2317 # the traps of start call it
interrupted() {
	trap '' HUP INT TERM
	wineserver -k 2>/dev/null
	ended
	exit "$1"
}

if [ "$what" != usage ]; then
	scratch
	# The runs that Wine failed to start, which wine-run.sh made once
	# more.
	notes=${prefix%/}-failed-starts.log
fi
case $what in
start)
	trap 'interrupted 129' HUP
	trap 'interrupted 130' INT
	trap 'interrupted 143' TERM
	files
	# A server running in the build's own prefix is one that a run cut
	# short left.
	wineserver -k 2>/dev/null
	ended || exit 1
	strays
	rm -f "$notes"
	log=$tmp/log
	for try in 1 2; do
		if up "$@"; then
			echo "The Wine prefix $prefix is up (try $try of 2)."
			exit 0
		fi
		said "try $try of 2" >&2
		wineserver -k 2>/dev/null
		ended
		rm -rf "$prefix"
	done
	fail "no Wine prefix to run the tests in, $prefix"
	;;
stop)
	wineserver -k 2>/dev/null
	ended
	rc=$?
	[ "$rc" -ne 0 ] || strays
	if [ -s "$notes" ]; then
		echo "Wine failed to start these runs, each made once more:"
		sed 's/^/	/' "$notes"
	fi
	exit "$rc"
	;;
*)
	echo "usage: wine.sh start WINESERVER... -- WINE..." >&2
	echo "       wine.sh stop WINESERVER..." >&2
	echo "WINESERVER holds WINEPREFIX=DIR" >&2
	exit 2
	;;
esac
