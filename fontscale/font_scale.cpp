#include "fontscale/font_scale.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>

#include "glyph_grid/glyph_cell.h"
#include "vbuf/vbuf.h"

namespace {

struct MethodRow {
    ScaleMethod method;
    const char* name;  // on the command line
    // One glyph's ink, into out; null for automatic, which runs the others.
    void (*scale)(const InkGrid& source, const ScaleContext& context, ScaledGrid& out);
};

constexpr std::array method_table{
    MethodRow{ScaleMethod::automatic, "", nullptr},
    MethodRow{ScaleMethod::area, "area", area_scale},
    MethodRow{ScaleMethod::even, "even", even_scale},
    MethodRow{ScaleMethod::nearest, "nearest", nearest_scale},
    MethodRow{ScaleMethod::smooth, "smooth", smooth_scale},
};

const MethodRow& method_row(ScaleMethod method) {
    for (const MethodRow& row : method_table)
        if (row.method == method) return row;
    std::abort();
}

// Properties measured in rows or in columns, by their BDF names.
constexpr std::array row_properties{"PIXEL_SIZE", "CAP_HEIGHT", "X_HEIGHT", "FONT_ASCENT",
                                    "FONT_DESCENT"};
constexpr std::array column_properties{"AVERAGE_WIDTH", "QUAD_WIDTH"};

std::optional<int> whole_property(const BitmapFont& font, std::string_view name) {
    for (const auto& [key, value] : font.properties)
        if (key == name) {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || number < -1000000 || number > 1000000)
                return std::nullopt;
            return static_cast<int>(number);
        }
    return std::nullopt;
}

void scale_properties(BitmapFont& font, const ScaleFactor& factor) {
    for (auto& [key, value] : font.properties) {
        const bool row =
            std::find(row_properties.begin(), row_properties.end(), key) != row_properties.end();
        const bool column = std::find(column_properties.begin(), column_properties.end(), key) !=
                            column_properties.end();
        if (!row && !column) continue;
        const std::optional<int> number = whole_property(font, key);
        if (number) value = std::to_string(scale_length(*number, row ? factor.y : factor.x));
    }
}

// The frame: metrics and advances scaled; each glyph keeps its keys, its
// box and bits still to come from its scaled ink (so the source's bits are
// not copied only to be replaced).
BitmapFont scaled_frame(const BitmapFont& font, const ScaleFactor& factor) {
    BitmapFont scaled{.glyphs = {},
                      .ascent = scale_length(font.ascent, factor.y),
                      .descent = scale_length(font.descent, factor.y),
                      .pixel_size = scale_length(font.pixel_size, factor.y),
                      .family = font.family,
                      .style = font.style,
                      .spacing = font.spacing,
                      .code_page = font.code_page,
                      .properties = font.properties,
                      .unreadable_codes = font.unreadable_codes};
    scaled.glyphs.reserve(font.glyphs.size());
    for (const BitmapGlyph& glyph : font.glyphs) {
        BitmapGlyph& out = scaled.glyphs.emplace_back();
        out.character = glyph.character;
        out.code = glyph.code;
        out.advance = scale_length(glyph.advance, factor.x);
    }
    scale_properties(scaled, factor);
    return scaled;
}

// One past the top inked row of the glyph for a character; 0 without one.
int ink_top_of(const BitmapFont& font, int32_t character) {
    for (const BitmapGlyph& glyph : font.glyphs)
        if (glyph.character == character) return glyph_ink_rows(glyph).high;
    return 0;
}

ReferenceRows reference_rows(const BitmapFont& font) {
    return {whole_property(font, "X_HEIGHT").value_or(ink_top_of(font, 'x')),
            whole_property(font, "CAP_HEIGHT").value_or(ink_top_of(font, 'H'))};
}

// The pixels of a glyph's box, as its grid holds them.
size_t glyph_pixels(const BitmapGlyph& glyph) {
    return static_cast<size_t>(std::max(glyph.width, 0)) *
           static_cast<size_t>(std::max(glyph.height, 0));
}

// The row boundaries where three or more glyphs' ink starts or ends, the
// most shared first, each at least two rows from every one before it: two
// pins a row apart would fix that row's height whatever its strokes need.
std::vector<int> shared_rows(const BitmapFont& font, std::vector<int> rows) {
    // Each glyph's lowest and highest boundary, then how many glyphs have
    // each boundary from the lowest of all to the highest.
    std::vector<InkRows> inks;
    inks.reserve(font.glyphs.size());
    int lowest = 0, highest = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        const InkRows ink = glyph_ink_rows(glyph);
        if (ink.low == ink.high) continue;
        lowest = inks.empty() ? ink.low : std::min(lowest, ink.low);
        highest = inks.empty() ? ink.high : std::max(highest, ink.high);
        inks.push_back(ink);
    }
    std::vector<int> glyphs_at(inks.empty() ? 0 : static_cast<size_t>(highest - lowest) + 1);
    for (const InkRows& ink : inks) {
        ++glyphs_at[static_cast<size_t>(ink.low - lowest)];
        ++glyphs_at[static_cast<size_t>(ink.high - lowest)];
    }
    std::vector<std::pair<int, int>> shared;  // count, row
    for (size_t at = 0; at < glyphs_at.size(); ++at)
        if (glyphs_at[at] >= 3) shared.emplace_back(glyphs_at[at], lowest + static_cast<int>(at));
    std::sort(shared.begin(), shared.end(), std::greater<>());
    for (const std::pair<int, int>& candidate : shared) {
        const int row = candidate.second;
        if (std::none_of(rows.begin(), rows.end(),
                         [&](int pinned) { return std::abs(pinned - row) < 2; }))
            rows.push_back(row);
    }
    return rows;
}

// vtzoom's source index for each index of a cell axis scaled to
// floor(factor x cell): the scaled cell vtzoom makes.
std::vector<int> cell_table(int cell, Ratio ratio) {
    const auto scaled = static_cast<int16_t>(int64_t{cell} * ratio.p / ratio.q);
    std::vector<int> table;
    for (int16_t i = 0; i < scaled; ++i)
        table.push_back(vbuf_source_index(static_cast<int16_t>(cell), scaled, i));
    return table;
}

ScaleContext scale_context(const BitmapFont& font, const ScaleFactor& factor, ScaleMethod method) {
    ScaleContext context{factor, font.descent, scale_length(font.descent, factor.y), {}, {}, {}};
    if (method == ScaleMethod::even) {
        // The baseline and the font's own rows first.
        std::vector<int> rows{0};
        const ReferenceRows reference = reference_rows(font);
        for (const int row : {reference.x_height, reference.cap_height})
            if (row != 0) rows.push_back(row);
        context.pinned_rows = shared_rows(font, rows);
    }
    if (method == ScaleMethod::nearest) {
        context.cell_columns = cell_table(cell_width, factor.x);
        context.cell_rows = cell_table(cell_height, factor.y);
    }
    return context;
}

// Ink outside a character cell's advance, ascent and descent is dropped, so
// that the font keeps its cell. Where the box of the ink is known and lies
// within the cell, nothing is; where ink is dropped, the box is searched for
// again.
void keep_to_cell(ScaledGrid& scaled, const BitmapFont& font, int advance) {
    InkGrid& grid = scaled.grid;
    if (const std::optional<InkBox>& box = scaled.box; box) {
        if (box_empty(*box)) return;
        const int left = grid.left + box->first_column, right = grid.left + box->last_column;
        const int bottom = grid.bottom + box->first_row, top = grid.bottom + box->last_row;
        if (left >= 0 && right < advance && bottom >= -font.descent && top < font.ascent) return;
    }
    scaled.box.reset();
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            const int x = grid.left + c, b = grid.bottom + r;
            if (x < 0 || x >= advance || b < -font.descent || b >= font.ascent)
                grid.pixels[static_cast<size_t>(r * grid.width + c)] = 0;
        }
}

// Scales every glyph's ink, and measures it where measured; gives up,
// returning nothing, once its figures so far show it cannot end more even
// than rival's.
std::optional<ScaledFont> scale_by(const BitmapFont& font, const ScaleFactor& factor,
                                   ScaleMethod method, const ScaleReport* rival, bool measured) {
    ScaledFont scaled{scaled_frame(font, factor), method, {}};
    const ScaleContext context = scale_context(font, factor, method);
    const ReferenceRows source_rows = reference_rows(font);
    const ReferenceRows scaled_rows{scale_length(source_rows.x_height, factor.y),
                                    scale_length(source_rows.cap_height, factor.y)};
    const auto scale = method_row(method).scale;
    // Racing a rival, the biggest glyphs first: they hold the most stems, so
    // a run that cannot win is found out soonest. The order changes nothing
    // else, as every glyph is scaled on its own and the figures are sums.
    std::vector<size_t> order(font.glyphs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (rival) {
        // Each glyph's size found once, a tie keeping the font's order.
        std::vector<std::pair<size_t, size_t>> by_size(order.size());  // pixels, index
        for (const size_t g : order) by_size[g] = {glyph_pixels(font.glyphs[g]), g};
        std::sort(by_size.begin(), by_size.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        for (size_t at = 0; at < order.size(); ++at) order[at] = by_size[at].second;
    }
    // One source grid and one scaled grid for all glyphs, not one a glyph:
    // the memory a run touches is what its time goes by.
    InkGrid source;
    ScaledGrid glyph;
    for (const size_t g : order) {
        if (rival && cannot_beat(scaled.report, *rival)) return std::nullopt;
        fill_grid_of_glyph(source, font.glyphs[g]);
        scale(source, context, glyph);
        BitmapGlyph& out = scaled.font.glyphs[g];
        if (font.spacing == Spacing::character_cell) keep_to_cell(glyph, scaled.font, out.advance);
        if (measured) report_glyph(scaled.report, source, glyph, factor, source_rows, scaled_rows);
        if (glyph.box)
            put_box_in_glyph(glyph.grid, *glyph.box, out);
        else
            put_grid_in_glyph(glyph.grid, out);
    }
    return scaled;
}

// The glyphs whose count of strokes or holes the method taken changed.
ScaledFont with_shapes_counted(ScaledFont scaled, const BitmapFont& font) {
    for (size_t g = 0; g < font.glyphs.size(); ++g)
        if (!(glyph_shape(font.glyphs[g]) == glyph_shape(scaled.font.glyphs[g])))
            ++scaled.report.shape_changed;
    return scaled;
}

}  // namespace

void baseline_from_letter_a(BitmapFont& font) {
    const bool by_character =
        std::any_of(font.glyphs.begin(), font.glyphs.end(),
                    [](const BitmapGlyph& g) { return g.character != no_key; });
    const auto a = std::find_if(font.glyphs.begin(), font.glyphs.end(), [&](const BitmapGlyph& g) {
        return (by_character ? g.character : g.code) == 'A';
    });
    if (a == font.glyphs.end()) return;
    const InkRows ink = glyph_ink_rows(*a);
    if (ink.low == ink.high) return;
    for (BitmapGlyph& glyph : font.glyphs) glyph.bottom -= ink.low;
    font.descent += ink.low;
    font.ascent -= ink.low;
}

const char* scale_method_name(ScaleMethod method) { return method_row(method).name; }

std::optional<ScaleMethod> scale_method_named(std::string_view name) {
    for (const MethodRow& row : method_table)
        if (row.scale && name == row.name) return row.method;
    return std::nullopt;
}

std::string scale_method_names() {
    std::string names;
    for (const MethodRow& row : method_table)
        if (row.scale) {
            if (!names.empty()) names += '|';
            names += row.name;
        }
    return names;
}

std::string scale_method_refusal(ScaleMethod method, const ScaleFactor& factor) {
    if (method != ScaleMethod::smooth) return "";
    int64_t n = factor.x.p;
    const bool whole = factor.x.q == 1 && factor.y.q == 1 && factor.x.p == factor.y.p;
    while (whole && n % 2 == 0) n /= 2;
    while (whole && n % 3 == 0) n /= 3;
    if (whole && n == 1 && factor.x.p > 1) return "";
    return "smooth takes whole factors made of 2 and 3, the same on both axes (200, 300, 400, "
           "600, ...)";
}

ScaledFont scale_font(const BitmapFont& font, const ScaleFactor& factor, ScaleMethod method,
                      bool report_wanted) {
    const auto taken = [&](ScaledFont scaled) {
        return report_wanted ? with_shapes_counted(std::move(scaled), font) : std::move(scaled);
    };
    if (method != ScaleMethod::automatic)
        return taken(*scale_by(font, factor, method, nullptr, report_wanted));
    // The choice goes by the stems: both runs measured.
    ScaledFont area = *scale_by(font, factor, ScaleMethod::area, nullptr, true);
    // By whole factors both copy every pixel to a block: a tie, without
    // running even.
    if (factor.x.q == 1 && factor.y.q == 1) return taken(std::move(area));
    // Enlarging, area measures every stem of the font, so even can stop as
    // soon as it cannot win.
    const bool enlarging = factor.x.p >= factor.x.q && factor.y.p >= factor.y.q;
    std::optional<ScaledFont> even =
        scale_by(font, factor, ScaleMethod::even, enlarging ? &area.report : nullptr, true);
    if (even && worse_uneven_share(even->report) < worse_uneven_share(area.report))
        return taken(std::move(*even));
    return taken(std::move(area));
}
