#!/usr/bin/env bash
# Sets everything up, checks the sources' format, and runs the whole test
# suite twice: a plain build, and one under AddressSanitizer and
# UndefinedBehaviorSanitizer; builds Release with warnings as errors; then
# runs the plain build's tests once more under valgrind's memcheck, and the
# fuzzers in turn for ten minutes between them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# ctest, with its summary kept for the closing line.
run_ctest() {
  ctest "$@" 2>&1 | tee -a "$log"
  return "${PIPESTATUS[0]}"
}

cmake -S . -B build -DVTFONT_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
run_ctest --test-dir build -j "$jobs" --output-on-failure

# Release, as installs and the sample build it: its optimiser sees warnings
# (GCC's -Wrestrict) that the plain build's does not. Built, not run again.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVTFONT_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs"

cmake -S . -B build-sanitize -DVTFONT_WERROR=ON -DVTFONT_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# System libraries (the window's) may hold memory until exit: see the file.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system-libraries.supp:print_suppressions=0" \
  run_ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

scripts/valgrind.sh build
scripts/fuzz.sh 600

# Both ctest runs in one line, as the last thing said.
awk '/tests passed, .* tests failed out of/ { failed += $4; total += $NF }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$log"
