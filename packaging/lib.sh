#!/bin/sh
# Sourced by the package checks and packaging's other scripts: the tests'
# helper (tests/lib.sh), whose fail, skip, usage and scratch speak for the
# checks too, in one voice.  This is the one line in packaging/ that names
# it; the source release holds tests/ as the repository does.
# shellcheck disable=SC2154 source=tests/lib.sh # $here is the sourcing script's.
. "$here/../tests/lib.sh"
