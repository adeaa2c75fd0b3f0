// vtzoom's own scaling on the font's frame: the glyph stands in vtzoom's
// 64 x 48 cell as vtzoom draws it (bottom line on the cell's row 46, origin
// at its column 0), and each scaled column and row takes the source column
// and row that vtzoom's step tables give. Beyond the cell the tables repeat
// with the cell's period, so glyphs vtzoom would clip still scale whole.

#include "fontscale/scale_method.h"
#include "glyph_grid/glyph_cell.h"

namespace {

// Row 46 of the cell, where the glyphs' bottom line stands.
constexpr int bottom_line_row = cell_height - 2;

// The source index of scaled index i of an axis whose table covers one
// cell of cell_size pixels.
int periodic_source(const std::vector<int>& table, int cell_size, int i) {
    const auto size = static_cast<int64_t>(table.size());
    const int64_t period = floor_div(i, size);
    return static_cast<int>(period * cell_size + table[static_cast<size_t>(i - period * size)]);
}

// The run of output indices whose source lies in [first, first + count),
// searched near where the factor puts them, into axis.
template <typename Source>
void sources_over(AxisSources& axis, int first, int count, Ratio ratio, Source source) {
    const auto margin = static_cast<int>(ratio.p / ratio.q) + 3;
    const auto low = static_cast<int>(floor_div(int64_t{first} * ratio.p, ratio.q)) - margin;
    const auto high =
        static_cast<int>(ceil_div(int64_t{first + count} * ratio.p, ratio.q)) + margin;
    axis.first = 0;
    axis.sources.clear();
    for (int i = low; i <= high; ++i) {
        const int s = source(i);
        if (s < first || s >= first + count) continue;
        if (axis.sources.empty()) axis.first = i;
        axis.sources.push_back(s);
    }
}

}  // namespace

void nearest_scale(const InkGrid& source, const ScaleContext& context, ScaledGrid& out) {
    const std::vector<int>& columns = context.cell_columns;
    const std::vector<int>& rows = context.cell_rows;
    // vtzoom measures an enlarged cell from its scaled row sh - 2 (its last
    // row is never read), a shrunken one from its last, lifted to row 46.
    const int scaled_height = static_cast<int>(rows.size());
    const int scaled_bottom = scaled_height >= cell_height ? scaled_height - 2 : scaled_height - 1;
    sources_over(out.columns, source.left, source.width, context.factor.x,
                 [&](int x) { return periodic_source(columns, cell_width, x); });
    sources_over(out.rows, source.bottom, source.height, context.factor.y, [&](int b) {
        const int scaled_row = scaled_bottom - (b + context.scaled_descent);
        const int cell_row = periodic_source(rows, cell_height, scaled_row);
        return bottom_line_row - cell_row - context.source_descent;
    });
    sample_grid(source, out.columns, out.rows, out.grid);
    out.box.reset();
}
