#!/usr/bin/env bash
# Times whole runs of vtzoom on the 256-glyph sample font at several factors:
# wall, user and system time (the median of RUNS runs, default 11) and the
# peak resident memory, measured with bash's time and /usr/bin/time.
# Usage: scripts/time-vtzoom.sh [factor...]   (default: 50 100 200 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target vtzoom sample_fonts >/dev/null

factors=("$@")
[ ${#factors[@]} -gt 0 ] || factors=(50 100 200 1000)
runs=${RUNS:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample=$PWD/$build/samples/unifont256.vtb
vtzoom=$PWD/$build/vtzoom/vtzoom

# The middle value of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

TIMEFORMAT='%3R %3U %3S'
printf '%7s %9s %9s %9s %10s\n' factor wall_ms user_ms sys_ms peak_KiB
for factor in "${factors[@]}"; do
    : >"$work/times"
    for _ in $(seq "$runs"); do
        { time /usr/bin/time -f %M -o "$work/peak" \
            "$vtzoom" "$sample" "$work/out.vtb" "$factor" </dev/null >/dev/null 2>"$work/err"; } \
            2>>"$work/times"
    done
    column_ms() { awk -v c="$1" '{ print $c * 1000 }' "$work/times" | median; }
    printf '%7s %9s %9s %9s %10s\n' "$factor" "$(column_ms 1)" "$(column_ms 2)" "$(column_ms 3)" \
        "$(cat "$work/peak")"
done
