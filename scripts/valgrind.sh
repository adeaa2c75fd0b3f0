#!/usr/bin/env bash
# Runs every test program of a plain build once under valgrind's memcheck,
# the tools that the end-to-end tests start included: any memory error, or
# memory definitely lost, fails the script. The window's tests are left out:
# they need an X server. Usage: scripts/valgrind.sh [BUILD_DIR] (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j "$(nproc)" >/dev/null

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# A traced tool that meets an error exits with 99, which no test expects.
# The system's own programs that tests run (bdftopcf, fc-scan, a shell) are
# not ours to check and go untraced.
memcheck=(valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite
  --errors-for-leak-kinds=definite --trace-children=yes
  --trace-children-skip='/usr/bin/*,/bin/*,/usr/sbin/*'
  --suppressions="$PWD/scripts/valgrind-system-libraries.supp")

# One test program (and the filter of its tests) under memcheck, each
# process's report in a log of its own; "untraced" leaves the children alone.
check() {
  local name=$1 program=$2 filter=$3 children=$4
  local trace=()
  [ "$children" = traced ] || trace=(--trace-children=no)
  if ! env -u VTFONT_ADAPTER -u VTFONT_DISPLAY -u VTFONT_SNAPSHOTS \
    "${memcheck[@]}" "${trace[@]}" --log-file="$logs/$name.%p.log" \
    "$program" --gtest_filter="$filter" >"$logs/$name.out" 2>&1; then
    echo "memcheck: $name failed"
    cat "$logs/$name.out" "$logs/$name".*.log | grep -v '^\[ *\(RUN\|OK\) ' | tail -60
    return 1
  fi
  if [ -n "$(cat "$logs/$name".*.log)" ]; then
    echo "memcheck: $name reported"
    cat "$logs/$name".*.log
    return 1
  fi
  echo "memcheck: $name clean"
}

runs=()
while IFS= read -r program; do
  name=$(basename "$program")
  case $name in
  window_tests) ;;
  # A thousand runs of a tool on truncated fonts take one path, the refused
  # load, which the other cases follow in traced tools: the tools of these
  # runs go untraced, or they alone would take an hour.
  failure_tests)
    runs+=("$name-truncations|$program|*Truncation*|untraced")
    runs+=("$name|$program|-*Truncation*|traced")
    ;;
  *) runs+=("$name|$program|*|traced") ;;
  esac
done < <(find "$build" -type f -executable \( -name '*_tests' -o -name '*_replay' \) | sort)

# As many at once as there are processors.
failed=0
pids=()
for run in "${runs[@]}"; do
  IFS='|' read -r name program filter children <<<"$run"
  check "$name" "$program" "$filter" "$children" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || failed=1; done
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "memcheck found faults"; exit 1; }
echo "memcheck: every test program clean"
