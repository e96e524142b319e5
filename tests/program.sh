#!/bin/sh
# Runs classpass end to end and checks its output, its errors and its exit
# status against the fixtures.
# usage: program.sh CASE EXPECTED.big5 EXPECTED.txt lf|crlf COMMAND...
set -u
case=$1 big5=$2 text=$3 eol=$4
shift 4

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
out=$tmp/out err=$tmp/err

fail() {
	echo "FAIL ($case): $*" >&2
	exit 1
}

# A fixture with the platform's line ends.
fixture() {
	if [ "$eol" = crlf ]; then
		LC_ALL=C sed 's/$/\r/' "$1"
	else
		cat "$1"
	fi
}
fixture "$big5" >"$tmp/want"

# run ARG...: runs the program with ARGs, keeping its output and status.
run() {
	"$@" >"$out" 2>"$err"
	rc=$?
}

# ok WHAT: the last run wrote the report exactly, no errors, status 0.
ok() {
	[ "$rc" -eq 0 ] || fail "$1: exit status $rc, want 0"
	[ -s "$err" ] && fail "$1: standard error: $(cat "$err")"
	cmp -s "$out" "$tmp/want" ||
		fail "$1: standard output differs:$(od -An -tx1 "$out")"
}

# failed WHAT: the run reported a failed write of standard output.
failed() {
	[ "$rc" -eq 1 ] || fail "$1: exit status $rc, want 1"
	grep -q 'standard output' "$err" ||
		fail "$1: standard error does not say what failed: $(cat "$err")"
}

case $case in
bytes)
	run "$@" </dev/null
	ok "no arguments"
	;;
args)
	run "$@" --help
	ok "--help"
	run "$@" -x "" "two words" %s%n "$(printf '\257Z')"
	ok "odd arguments"
	;;
stdin)
	run "$@" <&-
	ok "standard input closed"
	;;
locale)
	for loc in zh_TW.UTF-8 zh_TW.Big5 C.UTF-8 C; do
		run env LC_ALL=$loc LANG=$loc "$@"
		ok "locale $loc"
	done
	;;
decode)
	# iconv decodes Big5 on its own tables, not ours.
	run "$@"
	ok "plain run"
	fixture "$text" >"$tmp/want.txt"
	iconv -f BIG5 -t UTF-8 "$out" >"$tmp/out.txt" ||
		fail "output is not valid Big5"
	cmp -s "$tmp/out.txt" "$tmp/want.txt" ||
		fail "decoded output differs: $(cat "$tmp/out.txt")"
	;;
full)
	"$@" >/dev/full 2>"$err"
	rc=$?
	failed "standard output on /dev/full"
	;;
closed)
	"$@" >&- 2>"$err"
	rc=$?
	failed "standard output closed"
	;;
*)
	fail "no such case"
	;;
esac
