#!/bin/sh
# Ends the Wine server of the tests' prefix and returns only once it has
# ended, so that nothing the tests started outlives them (a server left
# running keeps the build folder busy, and its prefix in use).
# usage: wineserver.sh WINESERVER...
# WINESERVER is the command that runs wineserver for the prefix, as
# env WINEPREFIX=DIR /usr/lib/wine/wineserver.
set -u

# -w waits for the server to end by itself, as it does once its last
# program has; at once where none runs.
if command -v timeout >/dev/null; then
	timeout 60 "$@" -w && exit 0
	echo "FAIL: the Wine server has not ended within 60 seconds:" \
		"killing it" >&2
	"$@" -k
	"$@" -w
	exit 1
fi
"$@" -w
