# Sourced by the package checks: their messages, and a scratch folder.
# A check sets $label, which its messages name, before it calls these.

fail() {
	echo "FAIL ($label): $*" >&2
	exit 1
}

# skip WHY: the check cannot run here (exit 77, which CTest takes as a
# skip), for want of a tool; WHY says which to install.
skip() {
	echo "$label skipped: $*"
	exit 77
}

# scratch: a new folder in $tmp, removed with all in it when the check
# ends, however it ends.
scratch() {
	tmp=$(mktemp -d) || exit 1
	trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
	# dash runs the EXIT trap on a signal only by way of an exit.
	trap 'exit 130' INT
	trap 'exit 143' TERM
}
