#!/usr/bin/env bash
# Installs what is needed, builds, and converts the bundled sample font
# (96 glyphs trimmed from GNU Unifont) to a fixed-pitch font, keeping a PNG
# snapshot of every screen the converter shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target vtb2vtm sample_fonts

rm -rf out/snapshots
mkdir -p out/snapshots
(cd out && VTFONT_SNAPSHOTS=snapshots ../build/fixpitch/vtb2vtm ../build/samples/unifont96.vtb unifont.vtm)
echo
echo "Fixed-pitch font: out/UNIFONT.VTM"
echo "Screen snapshots: out/snapshots/ ($(ls out/snapshots | tr '\n' ' '))"
