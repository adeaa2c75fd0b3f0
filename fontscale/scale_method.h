#pragma once
// What every method of scaling works from and gives: the font-wide settings
// it reads, and one glyph's scaled ink with the source column and row each
// output column and row stands for (which the report measures stems by).

#include <optional>
#include <vector>

#include "fontscale/ink_grid.h"
#include "fontscale/scale_factor.h"

enum class ScaleMethod { automatic, area, even, nearest, smooth };

struct ScaleContext {
    ScaleFactor factor;
    int source_descent = 0;  // the source's rows below the baseline
    int scaled_descent = 0;  // and the scaled font's
    // even: row boundaries (b of the row above them) that many glyphs share
    // and every glyph keeps at round(factor x b).
    std::vector<int> pinned_rows;
    // nearest: the cell's source column and row for each column and row of
    // the scaled cell, from vtzoom's step tables.
    std::vector<int> cell_columns;
    std::vector<int> cell_rows;
};

// Kept by the caller from glyph to glyph, so that its memory is reused:
// every method sets all of it.
struct ScaledGrid {
    InkGrid grid;
    AxisSources columns;  // for each column of grid, the source x it stands for
    AxisSources rows;     // and for each row, the source b
    // The box of grid's ink where the method kept it as it wrote the ink;
    // none where the box is to be searched for.
    std::optional<InkBox> box;
};

// The output column (or row) whose centre lies in source pixel x, for the
// methods without a table of their own.
AxisSources centre_sources(int first, int count, Ratio ratio);

void area_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out);
void even_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out);
void nearest_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out);
void smooth_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out);
