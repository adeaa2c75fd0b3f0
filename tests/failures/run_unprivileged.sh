#!/usr/bin/env bash
# Runs the failure matrix's permission cases as the user nobody: as root
# they skip, since root reads and writes whatever the modes say, and CI runs
# as root. Not as root, the plain run of the matrix has run them already.
# Usage: run_unprivileged.sh FAILURE_TESTS GTEST_FILTER
set -euo pipefail
program=$1 filter=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the matrix ran these cases itself"
  exit 77
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
# A checkout under a directory closed to other users (a home of mode 700)
# cannot be run as nobody: say so, and skip rather than fail.
if ! "${as_nobody[@]}" test -x "$program"; then
  echo "nobody cannot reach $program: its directories are closed to other users"
  exit 77
fi
# The test's temporary directory must be nobody's to write in.
output=$(TMPDIR=/tmp "${as_nobody[@]}" "$program" --gtest_filter="$filter" 2>&1) || {
  echo "$output"
  exit 1
}
echo "$output"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "a permission case skipped as nobody too"
  exit 1
fi
