#!/usr/bin/env bash
# Sets everything up and runs the whole test suite twice: a plain build, and
# one under AddressSanitizer and UndefinedBehaviorSanitizer; then the plain
# build's tests once more under valgrind's memcheck, and each fuzzer for a
# minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DVTFONT_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

cmake -S . -B build-sanitize -DVTFONT_WERROR=ON -DVTFONT_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# System libraries (the window's) may hold memory until exit: see the file.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system-libraries.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

scripts/valgrind.sh build
scripts/fuzz.sh 60
