#pragma once
// The figures a user judges a scaling by, gathered glyph by glyph: how
// evenly the stems of each source width came out on each axis, how many
// glyphs changed their strokes or holes, and how many left the font's
// baseline, x-height or cap-height rows.

#include <string>
#include <vector>

#include "fontscale/glyph_shape.h"
#include "fontscale/scale_method.h"

// Stems of one axis: runs of ink along a row (their widths across the axis
// of columns) or along a column (the axis of rows) that the next or the
// previous row (column) repeats exactly, so that slices of curves and
// diagonals do not count.
struct StemTally {
    // How many stems: widths[source width][output width].
    std::vector<std::vector<int>> widths;
};

// Stems that came out of another width than most stems of their source
// width, and all stems measured.
struct Evenness {
    int uneven = 0;
    int stems = 0;
    double share() const { return stems == 0 ? 0.0 : static_cast<double>(uneven) / stems; }
};
Evenness evenness(const StemTally& tally);

// The rows a glyph's ink may start or end on, in source and output rows:
// the baseline and, where the font has them, the x-height and cap height
// (0: none).
struct ReferenceRows {
    int x_height = 0;
    int cap_height = 0;
};

struct ScaleReport {
    StemTally column_stems;  // widths of runs along the rows
    StemTally row_stems;     // heights of runs along the columns
    int shape_changed = 0;   // glyphs whose count of strokes or holes changed
    int off_rows = 0;        // glyphs off the baseline, x-height or cap height
    int glyphs = 0;
};

// Adds one glyph's figures but its shape, which is counted once the method
// is chosen (the default runs two).
void report_glyph(ScaleReport& report, const InkGrid& source, const ScaledGrid& scaled,
                  const ScaleFactor& factor, const ReferenceRows& source_rows,
                  const ReferenceRows& scaled_rows);

// Whether a run whose figures so far are so_far must end with a worse
// uneven share no smaller than whole's, where whole counted every stem of
// the font: a run's uneven stems only grow, and it counts no more stems.
bool cannot_beat(const ScaleReport& so_far, const ScaleReport& whole);

// The worse of the two axes' uneven shares: what the default method goes by.
double worse_uneven_share(const ScaleReport& report);

// Lines for standard error: "uneven stems: 0.0 % of widths (0 of 812), ...".
std::string report_text(const ScaleReport& report);
