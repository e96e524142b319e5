#!/bin/sh
# Checks lib.sh's scratch folder: it goes, with all in it, however the
# script that made it ends: by exit, by fail, and by each signal that it
# traps, with the shell's status for that signal.
# usage: scratch.sh
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=scratch
[ $# -eq 0 ] || usage "scratch.sh"
scratch
outer=$tmp
# shellcheck disable=SC2016 # the inner script's own words.
inner='. "$1/lib.sh"
label=inner
scratch
mkdir "$tmp/ro" && : >"$tmp/ro/file" && chmod a-w "$tmp/ro" || exit 3
case $2 in
exit) exit 0 ;;
fail) fail "planted" 2>/dev/null ;;
*) kill -s "$2" $$ && sleep 1 && exit 4 ;;
esac'
for how in exit:0 fail:1 HUP:129 INT:130 TERM:143; do
	sig=${how%:*} want=${how#*:}
	TMPDIR=$outer sh -c "$inner" sh "$here" "$sig"
	rc=$?
	[ "$rc" -ne 4 ] || skip "SIG$sig was ignored when the test began, and" \
		"a shell cannot trap it then; run ctest in the foreground"
	[ "$rc" -eq "$want" ] ||
		fail "lib.sh's scratch, ended by $sig: exit status $rc, want $want"
	left=$(ls -A "$outer") || fail "ls cannot list $outer"
	[ -z "$left" ] ||
		fail "lib.sh's scratch, ended by $sig, left in TMPDIR: $left"
done
echo "lib.sh's scratch folder goes on exit, fail, SIGHUP, SIGINT and SIGTERM"
