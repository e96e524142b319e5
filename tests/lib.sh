#!/bin/sh
# Sourced by the tests' scripts: their one voice, and their scratch folder.
# A script sets $label, which its messages name, before it calls these.
# shellcheck disable=SC2154 # $label is the sourcing script's.
# Each kind of ending has its exit status: 1 a failure, 77 a skip (CTest's
# SKIP_RETURN_CODE), 2 a usage error.

# failure WHAT...: the line that says the check failed, without ending it,
# for a script that says more after it.  WHAT says what is wrong, and where.
failure() {
	echo "FAIL ($label): $*" >&2
}

# fail WHAT...: the check failed (failure), and ends.
fail() {
	failure "$@"
	exit 1
}

# skip WHY...: the check cannot run here; WHY says why, and how to get what
# it lacks.
skip() {
	echo "SKIP ($label): $*"
	exit 77
}

# usage LINE: the script was called wrongly; LINE is how to call it.
usage() {
	echo "usage: $*" >&2
	exit 2
}

# scratch: a new folder in $tmp, in TMPDIR, removed with all in it when
# the script ends, however it ends.  dash runs the EXIT trap on a signal
# only by way of an exit, so each signal exits, with the shell's status
# for it.
scratch() {
	tmp=$(mktemp -d) ||
		fail "mktemp cannot make a scratch folder in ${TMPDIR:-/tmp}"
	trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
	trap 'exit 129' HUP
	trap 'exit 130' INT
	trap 'exit 143' TERM
}

# quote WORD: WORD quoted for a shell to read back as it is.
quote() {
	printf "'%s'" "$(printf %s "$1" | sed "s/'/'\\\\''/g")"
}
