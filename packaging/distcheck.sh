#!/bin/sh
# Checks the source release as a packager gets it: read-only, built out
# of its tree, tested and installed, with no git to reach for.  It is
# configured, built and tested as Debian's debhelper does it, with no
# option to ask for the tests: they must run all the same.  Then the
# installed program is run, by RUN with its path appended: PROGRAM, its
# path under the prefix, as the build's install puts it.
# usage: distcheck.sh TREE PROGRAM RUN...
set -u
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=distcheck
[ $# -ge 3 ] || usage "distcheck.sh TREE PROGRAM RUN..."
tree=$1 program=$2
shift 2
label="${tree##*/}, distcheck"
prefix=/usr
scratch
mkdir "$tmp/nogit"
printf '%s\n' '#!/bin/sh' 'echo "git: not in a source release" >&2' \
	'exit 1' >"$tmp/nogit/git"
chmod +x "$tmp/nogit/git"
chmod -R a-w "$tree"
b=$tmp/build
# Each step after the last has passed: set -e does nothing in a subshell
# whose status a || reads.
(
	PATH=$tmp/nogit:$PATH
	set -x
	cmake -S "$tree" -B "$b" -DCMAKE_INSTALL_PREFIX="$prefix" &&
		cmake --build "$b" -j "$(nproc)" &&
		cd "$b" &&
		CTEST_OUTPUT_ON_FAILURE=1 ctest -j "$(nproc)" &&
		DESTDIR=$tmp/stage cmake --install "$b"
) >"$tmp/dist" 2>&1 || fail "a step failed: $(tail -n 40 "$tmp/dist")"
# A run that found no test passes too: it must have run some.
grep '^[0-9]*% tests passed, 0 tests failed out of [1-9]' "$tmp/dist" \
	>"$tmp/passed" || fail "no test ran: $(tail -n 40 "$tmp/dist")"
sed "s/^/$label: /" "$tmp/passed"
"$@" "$tmp/stage$prefix/$program" >"$tmp/run" 2>&1 ||
	fail "the installed program, $prefix/$program: $(cat "$tmp/run")"
