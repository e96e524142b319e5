#!/bin/sh
# Copies the files that git tracks, as they stand in the work tree, into
# a folder for cpack to pack as the source release.  What serves only the
# repository and its CI stays out.
# usage: source-tree.sh SOURCE-DIR DIR
set -eu
here=$(dirname "$0")
# shellcheck source=packaging/lib.sh
. "$here/lib.sh"
label=source-tree
[ $# -eq 2 ] || usage "source-tree.sh SOURCE-DIR DIR"
src=$1 dir=$2

if ! command -v git >/dev/null 2>&1 ||
	! git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
	fail "$src is no git checkout: the source release is made from" \
		"one, with git (Debian's git)"
fi
scratch
rm -rf "$dir"
mkdir -p "$dir"
# A tracked file deleted from the work tree fails the copy.
git -C "$src" ls-files -z -- ':(exclude).ci' ':(exclude).gitignore' \
	':(exclude).gitattributes' >"$tmp/files"
(cd "$src" && xargs -0 cp --parents -t "$dir" -- <"$tmp/files")
