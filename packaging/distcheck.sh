#!/bin/sh
# Checks the source release as a packager gets it: read-only, built out
# of its tree, tested and installed, with no git to reach for.  It is
# configured, built and tested as Debian's debhelper does it, with no
# option to ask for the tests: they must run all the same.  Then the
# installed program is run, by RUN with its path appended.
# usage: distcheck.sh TREE RUN...
set -u
tree=$1
shift
label="${tree##*/}, distcheck"
. "$(dirname "$0")/lib.sh"
scratch
mkdir "$tmp/nogit"
printf '%s\n' '#!/bin/sh' 'echo "git: not in a source release" >&2' \
	'exit 1' >"$tmp/nogit/git"
chmod +x "$tmp/nogit/git"
chmod -R a-w "$tree"
b=$tmp/build
(
	PATH=$tmp/nogit:$PATH
	set -ex
	cmake -S "$tree" -B "$b" -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build "$b" -j "$(nproc)"
	cd "$b"
	CTEST_OUTPUT_ON_FAILURE=1 ctest -j "$(nproc)"
	DESTDIR=$tmp/stage cmake --install "$b"
) >"$tmp/dist" 2>&1 || fail "$(tail -n 40 "$tmp/dist")"
# A run that found no test passes too: it must have run some.
grep '^[0-9]*% tests passed, 0 tests failed out of [1-9]' "$tmp/dist" |
	sed "s/^/$label: /" | grep . ||
	fail "no test ran: $(tail -n 40 "$tmp/dist")"
"$@" "$tmp/stage/usr/bin/classpass" >"$tmp/run" 2>&1 ||
	fail "the installed program: $(cat "$tmp/run")"
