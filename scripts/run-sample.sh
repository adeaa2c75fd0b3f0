#!/usr/bin/env bash
# Installs what is needed, builds, and converts the bundled sample font
# (96 glyphs trimmed from GNU Unifont) to a fixed-pitch font, keeping a PNG
# snapshot of every screen the converter shows; then scales the same font by
# 150 per cent, keeping the scaler's screens too; then describes both fonts
# with vtfont, draws their charts and a line of text in the scaled font.
# Then imports a font Debian installs (helvR14 from xfonts-75dpi), scales it
# by 200 per cent, makes it fixed pitch and draws the charts of all three.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target vtb2vtm vtzoom vtfont sample_fonts join_pictures

rm -rf out/snapshots out/zoom-snapshots
mkdir -p out
(cd out && VTFONT_SNAPSHOTS=snapshots ../build/vtb2vtm/vtb2vtm ../build/samples/unifont96.vtb unifont.vtm)
(cd out && VTFONT_SNAPSHOTS=zoom-snapshots ../build/vtzoom/vtzoom ../build/samples/unifont96.vtb unifont150.vtb 150)
build/vtfont/vtfont info out/UNIFONT.VTM out/UNIFONT150.VTB
build/vtfont/vtfont chart out/UNIFONT.VTM out/unifont-chart.png
build/vtfont/vtfont chart out/UNIFONT150.VTB out/unifont150-chart.png
build/vtfont/vtfont render out/UNIFONT150.VTB \
  $'The quick brown fox\n\\c12jumps\\c15 over the \\_lazy\\_ dog.' out/unifont150-text.png --scale 2

helv=/usr/share/fonts/X11/75dpi/helvR14.pcf.gz
build/vtfont/vtfont import "$helv" out/helvR14.vtb --encoding CP1252
build/vtzoom/vtzoom out/helvR14.vtb out/helvR14-200.vtb 200
build/vtb2vtm/vtb2vtm out/helvR14.vtb out/helvR14.vtm
for font in helvR14.vtb HELVR14-200.VTB HELVR14.VTM; do
  build/vtfont/vtfont chart "out/$font" "out/${font%.*}-chart.png"
done

# The methods of vtfont scale side by side at 150 %, with the figures of each.
helv_latin1=/usr/share/fonts/X11/75dpi/helvR14-ISO8859-1.pcf.gz
for method in nearest area even; do
  build/vtfont/vtfont scale "$helv_latin1" "out/helvR14-150-$method.vtb" 150 --method "$method" --report
  build/vtfont/vtfont render "out/helvR14-150-$method.vtb" \
    $'Hamburgefonstiv 0123\nminimum Illinois' "out/scale-150-$method.png" --scale 2
done
build/samples/join_pictures out/scale-150-methods.png \
  out/scale-150-nearest.png out/scale-150-area.png out/scale-150-even.png

echo
echo "Fixed-pitch font: out/UNIFONT.VTM"
echo "Screen snapshots: out/snapshots/ ($(ls out/snapshots | tr '\n' ' '))"
echo "Scaled font: out/UNIFONT150.VTB"
echo "Scaling snapshots: out/zoom-snapshots/ ($(ls out/zoom-snapshots | tr '\n' ' '))"
echo "Charts: out/unifont-chart.png, out/unifont150-chart.png"
echo "A line of text in the scaled font: out/unifont150-text.png"
echo "Imported from $helv: out/helvR14.vtb, scaled: out/HELVR14-200.VTB, fixed pitch: out/HELVR14.VTM"
echo "Their charts: out/helvR14-chart.png, out/HELVR14-200-chart.png, out/HELVR14-chart.png"
echo "helvR14 by vtfont scale at 150 %, each method: out/scale-150-{nearest,area,even}.png,"
echo "  side by side: out/scale-150-methods.png"
