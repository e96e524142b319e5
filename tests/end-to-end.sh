#!/bin/sh
# Runs classpass end to end and checks its output, its errors and its exit
# status against the fixtures.
# usage: end-to-end.sh CASE EXPECTED.big5 EXPECTED.utf8 posix|windows COMMAND...
# CASE is one of the names below; locale:NAME runs under locale NAME.
# Exits 77, which CTest takes as a skip, where the host lacks what the case
# needs.  Tools whose output is read here run in the C locale, so that
# their words are not translated; the program itself runs in the caller's.
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=end-to-end
[ $# -ge 5 ] || usage "end-to-end.sh CASE EXPECTED.big5 EXPECTED.utf8" \
	"posix|windows COMMAND..."
case=$1 big5=$2 text=$3 os=$4
label=$case
shift 4

scratch
out=$tmp/out err=$tmp/err
# The last run's exit status, once there is one; and, while a failure is
# about it, the output that was compared with what it should be: GOT, WANT,
# the fixture that WANT comes from and the encoding that both are in.
rc="" got="" want="" what="" source="" encoding=""

# fail WHAT...: the case fails, with what there is to explain it: the last
# run's exit status and standard error, and where its output differs.
fail() {
	failure "$@"
	{
		if [ -n "$rc" ]; then
			echo "exit status: $rc"
			if [ -s "$err" ]; then
				echo "standard error:"
				sed 's/^/	/' "$err"
			else
				echo "standard error: empty"
			fi
		fi
		[ -z "$got" ] || differs
	} >&2
	exit 1
}

# compared GOT WANT WHAT SOURCE ENCODING: the output GOT, WHAT it is, is
# what fail shows against WANT, made from the fixture SOURCE; both are in
# ENCODING, big5 or utf8.
compared() {
	got=$1 want=$2 what=$3 source=$4 encoding=$5
}

# firstdiff A B: the offset, from 0, of the first byte at which file A
# differs from file B; where one is the other cut short, its length.
firstdiff() {
	LC_ALL=C cmp -l "$1" "$2" >"$tmp/cmp" 2>/dev/null
	[ $? -le 1 ] || echo "(cmp cannot compare $1 with $2)" >&2
	n=$(awk 'NR == 1 { print $1 - 1 }' "$tmp/cmp")
	if [ -z "$n" ]; then
		n=$(($(wc -c <"$1"))) m=$(($(wc -c <"$2")))
		[ "$n" -le "$m" ] || n=$m
	fi
	echo "$n"
}

# shown FILE: the line in FILE, decoded into UTF-8 from $encoding, quoted,
# then its bytes in hex; a line that does not decode says so.
shown() {
	t=$(LC_ALL=C tr -d '\r\n' <"$1")
	if [ "$encoding" = utf8 ]; then
		t="\"$t\""
	elif ! command -v iconv >/dev/null 2>&1; then
		t="(no iconv to decode it)"
	elif d=$(printf %s "$t" | iconv -f BIG5 -t UTF-8 2>/dev/null); then
		t="\"$d\""
	else
		t="(not Big5)"
	fi
	echo "$t  $(LC_ALL=C od -An -tx1 -v "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')"
}

# differs: each line at which $got differs from $want, wanted against got,
# and the likely source of the difference: where every line differs at the
# same place in it, the text that they share, the format string in
# src/classpass.cpp (or the fixture, where that was edited).
differs() {
	echo "$what: $(($(wc -c <"$got"))) bytes, want $(($(wc -c <"$want")))," \
		"as $source has it; the lines that differ:"
	nw=$(LC_ALL=C awk 'END { print NR }' "$want")
	ng=$(LC_ALL=C awk 'END { print NR }' "$got")
	[ "$ng" -ge "$nw" ] || ng=$nw
	i=1 places="" ndiff=0
	while [ "$i" -le "$ng" ]; do
		LC_ALL=C sed -n "${i}p" "$want" >"$tmp/line.want"
		LC_ALL=C sed -n "${i}p" "$got" >"$tmp/line.got"
		if ! cmp -s "$tmp/line.want" "$tmp/line.got"; then
			ndiff=$((ndiff + 1))
			at=$(firstdiff "$tmp/line.got" "$tmp/line.want")
			places="$places $at"
			echo "  line $i, from its byte $at (the first is 0):"
			if [ -s "$tmp/line.want" ]; then
				echo "    want $(shown "$tmp/line.want")"
			else
				echo "    want no line"
			fi
			if [ -s "$tmp/line.got" ]; then
				echo "    got  $(shown "$tmp/line.got")"
			else
				echo "    got  no line"
			fi
		fi
		i=$((i + 1))
	done
	same=$(echo "$places" | tr ' ' '\n' | sed '/^$/d' | sort -u | wc -l)
	if [ "$ndiff" -eq "$ng" ] && [ "$ng" -gt 1 ] && [ "$same" -eq 1 ]; then
		echo "every line differs at the same place: the text that the lines" \
			"share differs, likely in src/classpass.cpp's format string," \
			"else in $source"
	else
		echo "not every line differs at the same place: look first in" \
			"$source, then at the counts in src/classpass.cpp"
	fi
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
for f in "$big5" "$text"; do
	[ -f "$f" ] || fail "no fixture $f"
done
fixture "$big5" >"$tmp/want"

# run ARG...: runs the program with ARGs, keeping its output and status.
run() {
	"$@" >"$out" 2>"$err"
	rc=$?
}

# ok WHAT: the last run wrote the report exactly, no errors, status 0.
ok() {
	cmp -s "$out" "$tmp/want" ||
		compared "$out" "$tmp/want" "standard output" "$big5" big5
	[ "$rc" -eq 0 ] || fail "$1: want exit status 0"
	[ -s "$err" ] && fail "$1: standard error not empty"
	[ -z "$got" ] || fail "$1: standard output differs from $big5"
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
	[ -c /dev/full ] || skip "no /dev/full, Linux's device that is always" \
		"full: make it as root with mknod -m 666 /dev/full c 1 7"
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

preloaded="a library that /etc/ld.so.preload names takes the descriptor;
run where it names none"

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
	run "$@" <"$big5"
	ok "standard input with data"
	# A writer that never closes: a read would wait for ever.
	command -v timeout >/dev/null || skip "no timeout (Debian's coreutils)"
	mkfifo "$tmp/fifo" || fail "mkfifo cannot make a pipe in $tmp"
	exec 3<>"$tmp/fifo"
	run timeout 20 "$@" <"$tmp/fifo"
	exec 3>&-
	ok "standard input left open"
	# Last, as it may skip: the others have passed by then.
	taken 0 && skip "standard input closed not checked: $preloaded"
	run bare "$@" <&-
	ok "standard input closed"
	;;
locale:*)
	# A locale that does not load leaves the C library in C, and proves
	# nothing (locale.sh).
	loc=${case#locale:}
	# shellcheck source=tests/locale.sh
	. "$here/locale.sh"
	loads "$loc" || skip "$why; $(locale_hint "$loc")"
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
		skip "no iconv that decodes Big5 (Debian's libc-bin, with" \
			"libc6's gconv modules)"
	# The text first, as a reader sees it, then the bytes.
	run "$@"
	fixture "$text" >"$tmp/want.txt"
	if ! iconv -f BIG5 -t UTF-8 "$out" >"$tmp/out.txt" 2>"$tmp/iconv"; then
		compared "$out" "$tmp/want" "standard output" "$big5" big5
		fail "output is not Big5: $(cat "$tmp/iconv")"
	fi
	cmp -s "$tmp/out.txt" "$tmp/want.txt" ||
		compared "$tmp/out.txt" "$tmp/want.txt" "decoded output" \
			"$text" utf8
	[ -z "$got" ] || fail "decoded output differs from $text"
	ok "plain run"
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
	command -v stdbuf >/dev/null || skip "no stdbuf (Debian's coreutils)"
	stdbuf -oL "$@" >/dev/full 2>"$err"
	rc=$?
	failed "line-buffered standard output on /dev/full" \
		"No space left on device"
	;;
closed)
	taken 1 && skip "$preloaded"
	bare "$@" >&- 2>"$err"
	rc=$?
	failed "standard output closed" "Bad file descriptor"
	;;
closeerror)
	# A file system that reports the lost write only at the close.
	fixture=${CLASSPASS_CLOSEFAILS:-}
	[ -n "$fixture" ] ||
		skip "no closefails in this build: a native build for Linux has it"
	run "$fixture" "$@"
	[ "$rc" -eq 77 ] && skip "$(cat "$err"): a kernel that lets a user" \
		"set a seccomp filter runs it"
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
		skip "strace cannot trace here: $(strace -o /dev/null true 2>&1);" \
			"run where ptrace is allowed"
	# LeakSanitizer cannot run under a tracer, and stops the program.
	ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
	export ASAN_OPTIONS
	size=$(($(wc -c <"$tmp/want")))
	# The start of each line of the fixture as strace shows it: its
	# first three bytes, each printable one as itself and any other as
	# a backslash and its octal code.
	starts=$(while IFS= read -r l; do
		printf %s "$l" | LC_ALL=C od -An -to1 -v |
			LC_ALL=C awk '{ for (i = 1; i <= NF && n < 3; i++) {
				c = $i; v = 64 * substr(c, 1, 1) + 8 * substr(c, 2, 1) + substr(c, 3, 1)
				if (v >= 48 && v <= 57 || v >= 65 && v <= 90 || v >= 97 && v <= 122)
					printf "%c", v
				else if (v == 34 || v == 92)
					printf "\\\\\\%c", v
				else if (v > 32 && v < 127 && v != 94)
					printf "[%c]", v
				else
					printf "\\\\%s", c
				n++
			} }'
		echo
	done <"$big5" | LC_ALL=C sort -u | LC_ALL=C paste -s -d '|' -)
	[ -n "$starts" ] || fail "no line in $big5 to look for"
	calls="(write|writev|pwrite64|pwritev|pwritev2)\\([0-9]+, (\\[\\{iov_base=)?\"($starts)"
	# Each thread's calls in a file of their own (Wine has several): in
	# one file, strace splits a call that another thread's overlaps.
	set -- strace -ff -qq -o "$tmp/trace" -e signal=none \
		-e trace=write,writev,pwrite64,pwritev,pwritev2 "$@"
	for to in file terminal; do
		rm -f "$tmp"/trace.*
		case $to in
		file)
			"$@" >"$out" 2>"$err"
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
			line=""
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
		if [ "$n" -ne 1 ] || [ "$whole" -ne 1 ]; then
			LC_ALL=C grep -E "$calls" "$tmp/trace" >&2
			fail "into a $to: $n writes that start a line of" \
				"$big5, $whole of them of its $size bytes; want" \
				"one write of them all"
		fi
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
		compared "$out" "$tmp/many" "the pipe's $runs reports" \
			"$big5, $runs times over," big5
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
	usage "end-to-end.sh CASE ...: no case $case"
	;;
esac
exit 0
