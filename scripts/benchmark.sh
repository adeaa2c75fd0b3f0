#!/usr/bin/env bash
# Whole runs side by side, in one run of this script: vtzoom at 50, 100, 200
# and 1000 per cent and vtb2vtm on a 256-glyph VTB imported from Debian's
# helvR14, the usage-line run of vtzoom, a bare C++ program, and bdfresize -f 2
# on the same typeface's BDF (pcf2bdf). The commands take turns, round after
# round, so that each round is a pair with bdfresize (or with the bare
# program) under the same machine load; the table gives the medians of CPU
# (user + system) and wall time, the page faults, and the median of the
# per-round ratios. Every tool writes a new file in each run.
# Usage: scripts/benchmark.sh   (ROUNDS=N for N rounds, default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target vtzoom vtb2vtm vtfont run_timer bare_program >/dev/null

rounds=${ROUNDS:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
helv=/usr/share/fonts/X11/75dpi/helvR14-ISO8859-1.pcf.gz
"$build/vtfont/vtfont" import "$helv" "$work/helvR14.vtb" --glyphs 256 2>/dev/null
zcat "$helv" >"$work/helvR14.pcf"
pcf2bdf -o "$work/helvR14.bdf" "$work/helvR14.pcf"

bin=$PWD/$build
names=(vtzoom-50 vtzoom-100 vtzoom-200 vtzoom-1000 vtb2vtm usage-line bare-c++ bdfresize-2)
commands=(
  "--fresh OUT.VTB -- $bin/vtzoom/vtzoom helvR14.vtb out.vtb 50"
  "--fresh OUT.VTB -- $bin/vtzoom/vtzoom helvR14.vtb out.vtb 100"
  "--fresh OUT.VTB -- $bin/vtzoom/vtzoom helvR14.vtb out.vtb 200"
  "--fresh OUT.VTB -- $bin/vtzoom/vtzoom helvR14.vtb out.vtb 1000"
  "--fresh OUT.VTM -- $bin/vtb2vtm/vtb2vtm helvR14.vtb out.vtm"
  "-- $bin/vtzoom/vtzoom"
  "-- $bin/benchmarks/bare_program"
  "--stdout out.bdf -- bdfresize -f 2 helvR14.bdf"
)
cd "$work"
# One warm-up round, then the counted ones: line k of times-NAME is round k,
# "wall_us user_us sys_us minor_faults status".
for round in $(seq 0 "$rounds"); do
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    line=$("$bin/benchmarks/run_timer" ${commands[$i]})
    [ "$round" -eq 0 ] || echo "$line" >>"times-${names[$i]}"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# column NAME EXPR: EXPR of each round's fields ($1 wall, $2 user, $3 sys, $4 faults).
column() { awk "{ print $2 }" "times-$1"; }
# ratio A B EXPR: the median over rounds of A's EXPR / B's EXPR.
ratio() {
  paste -d' ' "times-$1" "times-$2" |
    awk "{ split(\$0, f, \" \"); a = $3; \$0 = f[6] \" \" f[7] \" \" f[8] \" \" f[9]; b = $3; printf \"%.2f\n\", a / b }" |
    median
}
cpu='($2 + $3) / 1000'
wall='$1 / 1000'

printf '%-12s %8s %8s %7s %16s %16s\n' run cpu_ms wall_ms faults 'cpu vs bdfresize' 'wall vs bdfresize'
for name in "${names[@]}"; do
  printf '%-12s %8.2f %8.2f %7d %16s %16s\n' "$name" "$(column "$name" "$cpu" | median)" \
    "$(column "$name" "$wall" | median)" "$(column "$name" '$4' | median)" \
    "$(ratio "$name" bdfresize-2 "$cpu")" "$(ratio "$name" bdfresize-2 "$wall")"
done
echo
printf 'vtzoom 1000 %% against 200 %%: cpu %s, wall %s\n' \
  "$(ratio vtzoom-1000 vtzoom-200 "$cpu")" "$(ratio vtzoom-1000 vtzoom-200 "$wall")"
printf 'usage line against a bare C++ program: cpu %s, wall %s, page faults %s\n' \
  "$(ratio usage-line bare-c++ "$cpu")" "$(ratio usage-line bare-c++ "$wall")" \
  "$(ratio usage-line bare-c++ '$4')"
echo "($rounds rounds; a round runs every command once, in the order of the table)"
