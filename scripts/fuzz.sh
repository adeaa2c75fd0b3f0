#!/usr/bin/env bash
# Builds the fuzzers with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer) in build-fuzz/ and runs them in turn, sharing SECONDS
# (default 600) between them, on a corpus seeded with small generated fonts
# and the bundled sample fonts, then prints each one's executions,
# executions per second and corpus size.
# An input that breaks a fuzzer is kept in build-fuzz/findings/<target>/ and
# fails the script; once the fault is mended, the input belongs in
# fuzz/regressions/<target>/, where the test suite replays it.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-600}
build=build-fuzz
targets=(font vtb2vtm vtzoom vtfont import export scale png bmfont fnt fon raw yaff convert)
# Every target gets its share of the budget, and at least ten seconds.
seconds=$((budget / ${#targets[@]}))
[ "$seconds" -ge 10 ] || seconds=10

CXX=clang++-14 cmake -S . -B "$build" -DVTFONT_FUZZ=ON -DVTFONT_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target "${targets[@]/#/fuzz_}" make_fuzz_seeds sample_fonts >/dev/null
"$build/fuzz/make_fuzz_seeds" "$build/corpus" "$build"/samples/*.vtb

# The runs' files go to memory where there is some: the tools sync their output.
scratch=$(mktemp -d "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/vtfont-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=()
summary=()
for target in "${targets[@]}"; do
  mkdir -p "$build/findings/$target"
  log="$build/fuzz-$target.log"
  echo "Fuzzing $target for $seconds s..."
  status=0
  env -u VTFONT_ADAPTER -u VTFONT_DISPLAY -u VTFONT_SNAPSHOTS TMPDIR="$scratch" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$target" "$build/corpus/$target" \
    -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  corpus=$(find "$build/corpus/$target" -type f | wc -l)
  summary+=("$(printf '%-8s %10s runs %8s exec/s %6s inputs in the corpus' \
    "$target" "${runs:-?}" "${rate:-?}" "$corpus")")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    grep -E 'ERROR|fuzz target:|SUMMARY|Test unit written' "$log" | head -20 || true
  fi
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (logs: $build/fuzz-<target>.log, inputs: $build/findings/)"
  exit 1
fi
