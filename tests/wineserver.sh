#!/bin/sh
# Starts and ends the Wine server of the tests' prefix.
# usage: wineserver.sh start|stop WINESERVER...
# WINESERVER is the command that runs wineserver for the prefix, as
# env WINEPREFIX=DIR /usr/lib/wine/wineserver.
#
# start: once the prefix is made, one server for all the tests, kept for
# 30 seconds after its last program rather than Wine's 3, so that it does
# not end and start again between two tests; it still ends by itself when
# a run is cut short.
# stop: ends it, and returns only once it has ended, so that nothing the
# tests started outlives them (a server left running keeps the build
# folder busy, and its prefix in use).
set -u
what=$1
shift

# wait: -w waits for the server to end, at once where none runs.
wait() {
	if command -v timeout >/dev/null; then
		timeout 60 "$@" -w && return 0
		echo "FAIL: the Wine server has not ended within 60 seconds:" \
			"killing it" >&2
		"$@" -k
		"$@" -w
		return 1
	fi
	"$@" -w
}

case $what in
start)
	# The server that made the prefix ends first.
	wait "$@" || exit 1
	# The server keeps the descriptors it is given: none of CTest's.
	"$@" -p30 </dev/null >/dev/null 2>&1
	;;
stop)
	"$@" -k 2>/dev/null
	wait "$@"
	;;
*)
	echo "usage: wineserver.sh start|stop WINESERVER..." >&2
	exit 2
	;;
esac
