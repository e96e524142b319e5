#!/bin/sh
# Runs classpass end to end and checks its output, its errors and its exit
# status against the fixtures.
# usage: end-to-end.sh CASE EXPECTED.big5 EXPECTED.utf8 posix|windows COMMAND...
# CASE is one of the names below; locale:NAME runs under locale NAME.
# Exits 77, which CTest takes as a skip, where the host lacks what the case
# needs.  Tools whose output is read here run in the C locale, so that
# their words are not translated; the program itself runs in the caller's.
set -u
case=$1 big5=$2 text=$3 os=$4
shift 4

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# dash runs the EXIT trap on a signal only by way of an exit.
trap 'exit 130' INT
trap 'exit 143' TERM
out=$tmp/out err=$tmp/err
# The last run's exit status, once there is one; and the output that was
# compared with what it should be, while a failure is about it.
rc="" got="" want="" what=""

# fail WHAT...: the case fails, with what there is to explain it: the last
# run's exit status and standard error, and where its output differs.
fail() {
	{
		echo "FAIL ($case): $*"
		if [ -n "$rc" ]; then
			echo "exit status: $rc"
			if [ -s "$err" ]; then
				echo "standard error:"
				sed 's/^/	/' "$err"
			else
				echo "standard error: empty"
			fi
		fi
		[ -z "$got" ] || differs "$what" "$got" "$want"
	} >&2
	exit 1
}

# byte FILE OFFSET: the byte at OFFSET in FILE, in hex; "the end" past it.
byte() {
	b=$(LC_ALL=C od -An -tx1 -j "$2" -N 1 "$1" 2>/dev/null | tr -d ' ')
	echo "${b:+0x}${b:-the end}"
}

# differs WHAT GOT WANT: the first byte at which GOT differs from WANT, by
# its offset from 0, and GOT in full.
differs() {
	label=$1
	shift
	n=$(LC_ALL=C cmp -l "$1" "$2" 2>/dev/null |
		awk 'NR == 1 { print $1 - 1 }')
	if [ -z "$n" ]; then
		# One is the other cut short: they differ where it ends.
		n=$(($(wc -c <"$1"))) m=$(($(wc -c <"$2")))
		[ "$n" -le "$m" ] || n=$m
	fi
	echo "$label: $(($(wc -c <"$1"))) bytes, want $(($(wc -c <"$2")));" \
		"first differing byte at offset $n: got $(byte "$1" "$n")," \
		"want $(byte "$2" "$n")"
	echo "$label in hex:"
	LC_ALL=C od -An -tx1 -v "$1" | sed 's/^/	/'
}

skip() {
	echo "SKIP ($case): $*"
	exit 77
}

# A fixture with the platform's line ends: Windows' text-mode standard
# output ends each line in CR LF.
fixture() {
	if [ "$os" = windows ]; then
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
	cmp -s "$out" "$tmp/want" ||
		got=$out want=$tmp/want what="standard output"
	[ "$rc" -eq 0 ] || fail "$1: want exit status 0"
	[ -s "$err" ] && fail "$1: standard error not empty"
	[ -z "$got" ] || fail "$1: standard output differs"
}

# failed WHAT REASON...: the run reported a failed write of standard
# output, in one line that gives the C library's words for it: one of the
# REASONs (ENOSPC's, EBADF's and EPIPE's words are glibc's and musl's
# alike; EIO's are not).  Windows' words are not checked: under Wine they
# have been seen to differ from run to run.
failed() {
	label=$1
	shift
	[ "$rc" -eq 1 ] || fail "$label: want exit status 1"
	LC_ALL=C grep -q 'standard output' "$err" ||
		fail "$label: standard error does not say what failed"
	[ "$os" = windows ] && return
	for reason in "$@"; do
		printf 'classpass: cannot write standard output: %s\n' \
			"$reason" >"$tmp/err.want"
		cmp -s "$err" "$tmp/err.want" && return
	done
	fail "$label: standard error is not the line" \
		"'$(cat "$tmp/err.want")'"
}

# topipe: runs the program into a pipe whose reader has already gone.
# The reader, ':', ends at once; the program starts a second later.
topipe() {
	{
		sleep 1
		"$@" 2>"$err"
		echo $? >"$tmp/rc"
	} | :
	rc=$(cat "$tmp/rc")
}

needfull() {
	[ -c /dev/full ] || skip "no /dev/full"
}

# bare ARG...: runs ARGs without the libraries that LD_PRELOAD names.  A
# preloaded library may open a file as it starts (libfaketime, as
# reprotest's time variation uses it, does), which then takes the lowest
# descriptor free: the one that the case closed.
bare() {
	(
		unset LD_PRELOAD
		exec "$@"
	)
}

# taken N: a program started bare with descriptor N closed has it open
# all the same, as /proc shows: a library preloaded into every program
# (/etc/ld.so.preload) took it, and a case that closes N tests nothing.
taken() {
	eval "bare sh -c '[ -e /proc/\$\$/fd/$1 ]' $1<&-"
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
	if taken 0; then
		echo "SKIP (standard input closed): a preloaded library takes" \
			"descriptor 0"
	else
		run bare "$@" <&-
		ok "standard input closed"
	fi
	run "$@" <"$big5"
	ok "standard input with data"
	# A writer that never closes: a read would wait for ever.
	command -v timeout >/dev/null || skip "no timeout"
	mkfifo "$tmp/fifo" || exit 1
	exec 3<>"$tmp/fifo"
	run timeout 20 "$@" <"$tmp/fifo"
	exec 3>&-
	ok "standard input left open"
	;;
locale:*)
	# A locale that does not load leaves the C library in C, and proves
	# nothing (locale.sh).
	loc=${case#locale:}
	. "$(dirname "$0")/locale.sh"
	loads "$loc" || skip "$why"
	run env LC_ALL="$loc" LANG="$loc" "$@"
	ok "locale $loc"
	# Nor does it change the words of a failure.  (Windows' C library
	# has no translated messages, and under Wine the message for the
	# same failed write has been seen to differ from run to run.)
	[ "$os" = windows ] && exit 0
	needfull
	env LC_ALL=C "$@" >/dev/full 2>"$tmp/err.C"
	env LC_ALL="$loc" LANG="$loc" "$@" >/dev/full 2>"$err"
	rc=$?
	cmp -s "$err" "$tmp/err.C" ||
		fail "locale $loc: the message is '$(cat "$err")'," \
			"in C '$(cat "$tmp/err.C")'"
	;;
decode)
	# iconv decodes Big5 on its own tables, not ours.
	printf 'A' | iconv -f BIG5 -t UTF-8 >/dev/null 2>&1 ||
		skip "no iconv that decodes Big5"
	run "$@"
	ok "plain run"
	fixture "$text" >"$tmp/want.txt"
	iconv -f BIG5 -t UTF-8 "$out" >"$tmp/out.txt" ||
		fail "output is not valid Big5"
	if ! cmp -s "$tmp/out.txt" "$tmp/want.txt"; then
		got=$tmp/out.txt want=$tmp/want.txt what="decoded output"
		fail "decoded output differs"
	fi
	;;
full)
	needfull
	"$@" >/dev/full 2>"$err"
	rc=$?
	failed "standard output on /dev/full" "No space left on device"
	;;
linebuffered)
	# Line buffering asked for from outside, as a terminal would have it:
	# the report still goes out whole, and its failure is still caught.
	needfull
	command -v stdbuf >/dev/null || skip "no stdbuf"
	stdbuf -oL "$@" >/dev/full 2>"$err"
	rc=$?
	failed "line-buffered standard output on /dev/full" \
		"No space left on device"
	;;
closed)
	taken 1 && skip "a preloaded library takes descriptor 1"
	bare "$@" >&- 2>"$err"
	rc=$?
	failed "standard output closed" "Bad file descriptor"
	;;
closeerror)
	# A file system that reports the lost write only at the close.
	fixture=${CLASSPASS_CLOSEFAILS:-}
	[ -n "$fixture" ] ||
		skip "no closefails in this build: it runs on Linux, natively"
	run "$fixture" "$@"
	[ "$rc" -eq 77 ] && skip "$(cat "$err")"
	failed "close of standard output fails" "Input/output error" \
		"I/O error"
	;;
onewrite)
	# The report in one write: into a file, and into a terminal, where
	# the C libraries would write each line at its end.  strace counts
	# the writes that carry a line of it from its start, by whatever
	# call and descriptor: Wine writes through one of its own.
	command -v strace >/dev/null || skip "no strace (Debian's strace)"
	strace -o /dev/null true 2>/dev/null ||
		skip "strace cannot trace here: $(strace -o /dev/null true 2>&1)"
	# LeakSanitizer cannot run under a tracer, and stops the program.
	ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
	export ASAN_OPTIONS
	size=$(($(wc -c <"$tmp/want")))
	# A line's start as strace shows it: the class, then the first byte
	# of its first character, in octal.
	calls='(write|writev|pwrite64|pwritev|pwritev2)\([0-9]+, (\[\{iov_base=)?"[ABC]\\257Z'
	# Each thread's calls in a file of their own (Wine has several): in
	# one file, strace splits a call that another thread's overlaps.
	for to in file terminal; do
		rm -f "$tmp"/trace.*
		trace="strace -ff -qq -o $tmp/trace -e signal=none"
		trace="$trace -e trace=write,writev,pwrite64,pwritev,pwritev2"
		case $to in
		file)
			$trace "$@" >"$out" 2>"$err"
			rc=$?
			ok "into a file, under strace"
			;;
		terminal)
			# Wine takes a terminal for a console, which it
			# writes for itself.
			[ "$os" = windows ] && continue
			command -v script >/dev/null ||
				skip "no script (Debian's bsdutils) for a terminal"
			# script runs the command line in a shell: the
			# words are quoted for it.  Standard error goes
			# into its file: a terminal is no reason to fail
			# or to say anything.
			quote() {
				printf "'%s'" "$(printf %s "$1" |
					sed "s/'/'\\\\''/g")"
			}
			line=$trace
			for word in "$@"; do
				line="$line $(quote "$word")"
			done
			script -qec "$line 2>$(quote "$err")" /dev/null \
				</dev/null >/dev/null 2>&1
			rc=$?
			[ "$rc" -eq 0 ] ||
				fail "into a terminal: want exit status 0"
			[ -s "$err" ] &&
				fail "into a terminal: standard error not empty"
			;;
		esac
		cat "$tmp"/trace.* >"$tmp/trace"
		n=$(LC_ALL=C grep -Ec "^$calls" "$tmp/trace")
		whole=$(LC_ALL=C grep -Ec "^$calls.* = $size\$" "$tmp/trace")
		[ "$n" -eq 1 ] && [ "$whole" -eq 1 ] || {
			LC_ALL=C grep -E "$calls" "$tmp/trace" >&2
			fail "into a $to: $n writes, want one of $size bytes"
		}
	done
	;;
concurrent)
	# Many runs at once into one pipe: each report arrives whole, in one
	# piece, so that the pipe holds the report that many times over.
	# Fewer under Wine, whose starts load the machine far more, and whose
	# one write onewrite counts.
	runs=100
	[ "$os" = windows ] && runs=30
	i=0
	while [ $i -lt $runs ]; do
		cat "$tmp/want"
		i=$((i + 1))
	done >"$tmp/many"
	# A run's exit status other than 0 goes into a file of its own: its
	# standard output is the pipe.
	i=0
	{
		while [ $i -lt $runs ]; do
			{ "$@" || echo $? >>"$tmp/status"; } 2>>"$err" &
			i=$((i + 1))
		done
		wait
	} | cat >"$out"
	# The exit statuses, and how many runs had each; each message once.
	if [ -s "$tmp/status" ]; then
		rc=$(sort -n "$tmp/status" | uniq -c | awk -v runs=$runs '
			{ printf "%s%s in %d", (NR > 1 ? ", " : ""), $2, $1; n += $1 }
			END {
				printf " of the %d runs", runs
				if (n < runs)
					printf ", 0 in the other %d", runs - n
			}')
	else
		rc="0 in each of the $runs runs"
	fi
	sort -u "$err" >"$tmp/err.once"
	mv "$tmp/err.once" "$err"
	[ -s "$tmp/status" ] && fail "$runs runs into one pipe: not each exited 0"
	[ -s "$err" ] && fail "$runs runs into one pipe: standard error not empty"
	cmp -s "$out" "$tmp/many" ||
		got=$out want=$tmp/many what="the pipe's $runs reports"
	[ -z "$got" ] || fail "$runs runs into one pipe: the reports differ"
	;;
pipe)
	topipe "$@"
	if [ "$os" = windows ]; then
		failed "pipe with no reader"
	else
		# Ended by SIGPIPE, as Unix tools are: 128 + 13 in the shell.
		[ "$rc" -eq 141 ] || fail "pipe with no reader: want exit status 141"
		[ -s "$err" ] && fail "pipe with no reader: standard error not empty"
	fi
	;;
pipeignored)
	# With SIGPIPE ignored (it stays so across exec) the write fails.
	trap '' PIPE
	topipe "$@"
	failed "pipe with no reader, SIGPIPE ignored" "Broken pipe"
	;;
*)
	fail "no such case"
	;;
esac
exit 0
