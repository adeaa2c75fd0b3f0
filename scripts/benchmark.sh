#!/usr/bin/env bash
# Whole runs side by side, in one run of this script, on two typefaces: a
# 256-glyph VTB imported from Debian's helvR14 (ISO8859-1) and one imported
# from the console's Terminus 16 (PSF), beside their BDFs (pcf2bdf; Terminus
# from xfonts-terminus). For each: vtzoom at 50, 100, 150, 200, 400 and 1000
# per cent, the least work its job needs at the same factors
# (benchmarks/least_work), bdfresize at the same factors, and vtb2vtm beside
# the least work of its own job (benchmarks/least_work_vtb2vtm). Then
# vtfont's import of the PCF and export to BDF against pcf2bdf, its chart
# against bdfresize -f 2 and its info, the usage-line run of vtzoom, and a
# bare C++ program. The commands take turns, round after round, so that each
# round pairs a run with its yardstick under the same machine load; the table
# gives the medians of CPU (user + system) and wall time, the page faults, the
# median of the per-round ratios to the yardstick named, and the instructions
# of one run under callgrind. Every tool writes a new file in each run.
# Usage: scripts/benchmark.sh   (ROUNDS=N for N rounds, default 21;
#        BATCH=1 adds the batch of every X11 .pcf.gz font, serially and four
#        at a time, against zcat | pcf2bdf | bdfresize -f 2)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target vtzoom vtb2vtm vtfont run_timer bare_program least_work least_work_vtb2vtm \
  sample_fonts >/dev/null

rounds=${ROUNDS:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$PWD/$build
vtfont=$bin/vtfont/vtfont
helv=/usr/share/fonts/X11/75dpi/helvR14-ISO8859-1.pcf.gz
"$vtfont" import "$helv" "$work/helvR14.vtb" --glyphs 256 2>/dev/null
zcat "$helv" >"$work/helvR14.pcf"
pcf2bdf -o "$work/helvR14.bdf" "$work/helvR14.pcf"
"$vtfont" import /usr/share/consolefonts/Uni2-Terminus16.psf.gz "$work/ter16.vtb" \
  --glyphs 256 2>/dev/null
zcat /usr/share/fonts/X11/misc/ter-u16n_iso-8859-1.pcf.gz >"$work/ter16.pcf"
pcf2bdf -o "$work/ter16.bdf" "$work/ter16.pcf"
"$vtfont" convert /usr/share/unifont/unifont.hex "$work/unifont.bdf"

# name, yardstick (or -), second yardstick (or -), timer arguments. A run that
# writes standard output to a file removes it first, outside the timing: the
# whole Unifont's 20 MB left there would be freed by the next run's
# truncation, and charged to it.
names=() peers=() leasts=() commands=()
add() {
  names+=("$1") peers+=("$2") leasts+=("$3")
  commands+=("$4")
}
factors=(50 100 150 200 400 1000)
bdfresize_factor() { case $1 in 50) echo 1/2 ;; 150) echo 3/2 ;; *) echo $(($1 / 100)) ;; esac; }
for font in helvR14 ter16; do
  for k in "${factors[@]}"; do
    add "vtzoom-$font-$k" "bdfresize-$font-$k" "least-$font-$k" \
      "--fresh OUT.VTB -- $bin/vtzoom/vtzoom $font.vtb out.vtb $k"
    add "least-$font-$k" "bdfresize-$font-$k" - \
      "--fresh least.vtb -- $bin/benchmarks/least_work $font.vtb least.vtb $k"
    add "bdfresize-$font-$k" - - \
      "--fresh out.bdf --stdout out.bdf -- bdfresize -f $(bdfresize_factor "$k") $font.bdf"
  done
  add "vtb2vtm-$font" "bdfresize-$font-200" "least-vtb2vtm-$font" \
    "--fresh OUT.VTM -- $bin/vtb2vtm/vtb2vtm $font.vtb out.vtm"
  add "least-vtb2vtm-$font" "bdfresize-$font-200" - \
    "--fresh least.vtm -- $bin/benchmarks/least_work_vtb2vtm $font.vtb least.vtm"
done
add import-pcf pcf2bdf - "--fresh imported.vtb -- $vtfont import helvR14.pcf imported.vtb --glyphs 256"
add export-bdf pcf2bdf - "--fresh exported.bdf -- $vtfont export helvR14.vtb exported.bdf"
add pcf2bdf - - "--fresh made.bdf -- pcf2bdf -o made.bdf helvR14.pcf"
# The whole Unifont (57,086 glyphs): its BDF to PCF beside bdftopcf, and
# the .hex to BDF, PCF and OTB.
add convert-bdf-pcf bdftopcf - "--fresh made.pcf -- $vtfont convert unifont.bdf made.pcf"
add bdftopcf - - "--fresh ref.pcf -- bdftopcf -o ref.pcf unifont.bdf"
for target in bdf pcf otb; do
  add "convert-hex-$target" bdftopcf - \
    "--fresh uni.$target -- $vtfont convert /usr/share/unifont/unifont.hex uni.$target"
done
# vtfont scale by its default method: at 150 % beside vtzoom on the same VTB
# and beside bdfresize on the same BDF, and the whole Unifont .hex at 200 %
# beside bdfresize -f 2 on its BDF.
add vtzoom-unifont256-150 - - "--fresh OUT.VTB -- $bin/vtzoom/vtzoom $bin/samples/unifont256.vtb out.vtb 150"
add scale-unifont256-150 vtzoom-unifont256-150 - \
  "--fresh scaled.vtb -- $vtfont scale $bin/samples/unifont256.vtb scaled.vtb 150"
add scale-helvR14-150 vtzoom-helvR14-150 - "--fresh scaled.vtb -- $vtfont scale helvR14.vtb scaled.vtb 150"
add scale-helvR14-150-bdf bdfresize-helvR14-150 - \
  "--fresh scaled.bdf -- $vtfont scale helvR14.bdf scaled.bdf 150"
add scale-unifont-200 bdfresize-unifont-200 - \
  "--fresh uni200.bdf -- $vtfont scale /usr/share/unifont/unifont.hex uni200.bdf 200"
add bdfresize-unifont-200 - - "--fresh out.bdf --stdout out.bdf -- bdfresize -f 2 unifont.bdf"
add chart bdfresize-helvR14-200 - "--fresh chart.png -- $vtfont chart helvR14.vtb chart.png"
add info bare-c++ - "-- $vtfont info helvR14.vtb"
add usage-line bare-c++ - "-- $bin/vtzoom/vtzoom"
add bare-c++ - - "-- $bin/benchmarks/bare_program"

cd "$work"
# One warm-up round, then the counted ones: line k of times-NAME is round k,
# "wall_us user_us sys_us minor_faults status peak_kib".
for round in $(seq 0 "$rounds"); do
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    line=$("$bin/benchmarks/run_timer" ${commands[$i]})
    [ "$round" -eq 0 ] || echo "$line" >>"times-${names[$i]}"
  done
done

# Instructions of one run of each command, in millions (callgrind).
instructions() {
  local command=${1#*-- }
  # shellcheck disable=SC2086
  valgrind --tool=callgrind --callgrind-out-file=/dev/null $command 2>&1 >/dev/null |
    awk '/Collected :/ { printf "%.2f", $NF / 1e6 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# column NAME EXPR: EXPR of each round's fields ($1 wall, $2 user, $3 sys, $4 faults,
# $6 peak memory in KiB).
column() { awk "{ print $2 }" "times-$1"; }
# ratio A B EXPR: the median over rounds of A's EXPR / B's EXPR.
ratio() {
  [ "$2" != - ] || { echo -; return; }
  paste -d' ' "times-$1" "times-$2" |
    awk "{ split(\$0, f, \" \"); a = $3; \$0 = f[7] \" \" f[8] \" \" f[9] \" \" f[10] \" \" f[11] \" \" f[12]; b = $3; printf \"%.2f\n\", a / b }" |
    median
}
cpu='($2 + $3) / 1000'
wall='$1 / 1000'

printf '| run | CPU ms | wall ms | page faults | M instr | yardstick | CPU / it | wall / it | CPU / least work | wall / least work |\n'
printf '|---|---:|---:|---:|---:|---|---:|---:|---:|---:|\n'
for i in "${!names[@]}"; do
  name=${names[$i]} peer=${peers[$i]} least=${leasts[$i]}
  printf '| %s | %.2f | %.2f | %d | %s | %s | %s | %s | %s | %s |\n' "$name" \
    "$(column "$name" "$cpu" | median)" "$(column "$name" "$wall" | median)" \
    "$(column "$name" '$4' | median)" "$(instructions "${commands[$i]}")" "$peer" \
    "$(ratio "$name" "$peer" "$cpu")" "$(ratio "$name" "$peer" "$wall")" \
    "$(ratio "$name" "$least" "$cpu")" "$(ratio "$name" "$least" "$wall")"
done
echo
echo "($rounds rounds; a round runs every command once, in the order of the table)"

# The whole Unifont's peak memory (the median of the rounds' peak resident
# sizes) beside bdftopcf's on the same BDF.
printf '\n| run | peak MB | yardstick | peak / its |\n|---|---:|---|---:|\n'
for name in convert-bdf-pcf bdftopcf convert-hex-bdf convert-hex-pcf convert-hex-otb; do
  peer=bdftopcf
  [ "$name" != bdftopcf ] || peer=-
  printf '| %s | %.1f | %s | %s |\n' "$name" "$(column "$name" '$6 / 1024' | median)" "$peer" \
    "$(ratio "$name" "$peer" '$6')"
done

[ "${BATCH:-0}" = 1 ] || exit 0
# Every X11 .pcf.gz font through import, vtzoom 200 and export to BDF, against
# zcat | pcf2bdf | bdfresize -f 2, serially and four at a time; the CPU is
# that of the whole batch (its children's), from the shell's times.
ls /usr/share/fonts/X11/*/*.pcf.gz >fonts
cat >ours.sh <<EOF
#!/bin/sh
d=\$(mktemp -d) && cd "\$d" &&
  $vtfont import "\$1" in.vtb 2>/dev/null && $bin/vtzoom/vtzoom in.vtb out.vtb 200 >/dev/null 2>&1 &&
  $vtfont export OUT.VTB out.bdf 2>/dev/null; cd / && rm -rf "\$d"
EOF
cat >peer.sh <<'EOF'
#!/bin/sh
d=$(mktemp -d) && zcat "$1" >"$d/in.pcf" && pcf2bdf "$d/in.pcf" 2>/dev/null | bdfresize -f 2 >"$d/out.bdf" 2>/dev/null
rm -rf "$d"
EOF
chmod +x ours.sh peer.sh
batch() { # batch SCRIPT PARALLEL: "cpu_s wall_s"
  local start end
  start=$(date +%s.%N)
  bash -c "xargs -n 1 -P $2 ./$1 <fonts; times" | tail -1 | awk -v s="$start" '
    { split($1, u, "m"); split($2, c, "m"); cpu = u[1] * 60 + u[2] + c[1] * 60 + c[2] }
    END { "date +%s.%N" | getline e; printf "%.2f %.2f\n", cpu, e - s }'
}
printf '\n| batch of %d fonts | CPU s | wall s |\n|---|---:|---:|\n' "$(wc -l <fonts)"
for p in 1 4; do
  for s in ours peer; do
    read -r c w < <(batch "$s.sh" "$p")
    printf '| %s, %d at a time | %s | %s |\n' "$s" "$p" "$c" "$w"
  done
done
