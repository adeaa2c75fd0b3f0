#pragma once
// Scaling a whole font on its own frame: the origin and the baseline stay on
// whole pixels, the metrics and advances scale by their axis's factor
// (rounded half away from zero), and each glyph's ink is scaled by one of
// the methods.

#include <optional>
#include <string>
#include <string_view>

#include "fontscale/scale_method.h"
#include "fontscale/scale_report.h"
#include "formats/bitmap_font.h"

// The method's name for the command line ("area", ...), and the method a
// name stands for; automatic has none.
const char* scale_method_name(ScaleMethod method);
std::optional<ScaleMethod> scale_method_named(std::string_view name);
// The names a user may give, "area|even|nearest|smooth".
std::string scale_method_names();

// Why the method cannot take the factor (smooth takes whole factors made of
// 2 and 3, the same on both axes); empty where it can.
std::string scale_method_refusal(ScaleMethod method, const ScaleFactor& factor);

// For a font whose format has no baseline (PSF), where every glyph stands on
// its cell's bottom row: the baseline moved up to the bottom of the letter
// A's ink, as the font library measures a VTB font, so that the rows under
// it become the descent (none without an A or its ink).
void baseline_from_letter_a(BitmapFont& font);

struct ScaledFont {
    BitmapFont font;
    ScaleMethod method = ScaleMethod::area;  // the method taken
    ScaleReport report;
};

// The method must take the factor. automatic scales by area and by even and
// keeps the one whose worse axis has fewer uneven stems (area on a tie).
// The report is filled only with report_wanted, as its figures alone need
// it; automatic measures the stems without it too, as its choice goes by
// them (but counts no shapes).
ScaledFont scale_font(const BitmapFont& font, const ScaleFactor& factor, ScaleMethod method,
                      bool report_wanted = true);
