#!/bin/sh
# Checks the emulator that cmake/qemu.cmake chooses for a dynamic program
# of another processor: a cross build of the program for 64-bit Arm, with
# Debian's compiler, run under the emulator that its configure names,
# loads its loader and its C library from one Debian package, whichever
# of the arm64 C library's layouts are installed (libc6:arm64,
# libc6-arm64-cross, or both).
# usage: cross-loader.sh SOURCE-DIR BUILD-DIR EXPECTED.big5
set -u
here=$(dirname "$0")
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
label=emulator.loader
[ $# -eq 3 ] || usage "cross-loader.sh SOURCE-DIR BUILD-DIR EXPECTED.big5"
src=$1 b=$2 big5=$3
export LC_ALL=C
cxx=aarch64-linux-gnu-g++
command -v $cxx >/dev/null 2>&1 ||
	skip "no $cxx (Debian's g++-aarch64-linux-gnu)"
command -v strace >/dev/null 2>&1 || skip "no strace (Debian's strace)"
command -v dpkg >/dev/null 2>&1 || skip "no dpkg to name the packages"
scratch
rm -rf "$b"
cmake -S "$src" -B "$b" -DCMAKE_SYSTEM_NAME=Linux \
	-DCMAKE_SYSTEM_PROCESSOR=aarch64 -DCMAKE_CXX_COMPILER=$cxx \
	-DCLASSPASS_UNIT_TESTS=OFF >"$tmp/configure" 2>&1 ||
	fail "the aarch64 configure in $b: $(tail -n 20 "$tmp/configure")"
sed -n 's/^-- The aarch64 program and its tests run under //p' \
	"$tmp/configure" >"$tmp/run"
run=$(cat "$tmp/run")
if [ -z "$run" ]; then
	grep -q 'run directly' "$tmp/configure" &&
		skip "this kernel runs aarch64 programs, with no emulator to" \
			"check; run where binfmt_misc has no aarch64 entry"
	sed -n 's/^-- No aarch64 program runs/No aarch64 program runs/p' \
		"$tmp/configure" >"$tmp/why"
	[ -s "$tmp/why" ] && skip "$(cat "$tmp/why")"
	fail "the aarch64 configure in $b names no emulator"
fi
cmake --build "$b" --target classpass >"$tmp/build" 2>&1 ||
	fail "the aarch64 build in $b: $(tail -n 20 "$tmp/build")"
# shellcheck disable=SC2086 # the emulator's words, as the configure says them.
strace -f -qq -o "$tmp/trace" -e trace=open,openat $run "$b/classpass" \
	>"$tmp/out" 2>"$tmp/err" ||
	fail "$run $b/classpass: $(cat "$tmp/err")"
cmp -s "$tmp/out" "$big5" ||
	fail "$run $b/classpass: the report differs from $big5"
# The aarch64 loader and C library that opened, by their paths, and the
# package of each.
sed -n 's/.*open[at]*(.*"\([^"]*\/ld-linux[^"/]*\)".*) = [0-9][0-9]*$/\1/p
	s/.*open[at]*(.*"\([^"]*\/libc\.so\.6\)".*) = [0-9][0-9]*$/\1/p' \
	"$tmp/trace" >"$tmp/libs"
grep aarch64 "$tmp/libs" >"$tmp/opened"
sort -u -o "$tmp/opened" "$tmp/opened"
if ! grep -q ld-linux "$tmp/opened" || ! grep -q 'libc\.so' "$tmp/opened"; then
	fail "under $run, no aarch64 loader and C library opened: $(cat "$tmp/opened")"
fi
: >"$tmp/packages"
while IFS= read -r f; do
	dpkg -S "$f" >"$tmp/owner" 2>/dev/null ||
		dpkg -S "/usr$f" >"$tmp/owner" 2>/dev/null ||
		fail "no package of $f, which $run opened"
	echo "$f: $(sed 's/: .*//' "$tmp/owner")" >>"$tmp/packages"
done <"$tmp/opened"
sed 's/.*: //' "$tmp/packages" >"$tmp/names"
sort -u -o "$tmp/names" "$tmp/names"
n=$(($(wc -l <"$tmp/names")))
[ "$n" -eq 1 ] ||
	fail "under $run, the loader and the C library come from" \
		"different packages: $(paste -s -d ';' "$tmp/packages")"
echo "under $run: $(paste -s -d ';' "$tmp/packages")"
