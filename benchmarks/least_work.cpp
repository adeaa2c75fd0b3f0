// The least work vtzoom's job needs, the yardstick of its cost: the same
// font read the same way, each glyph's bits put in a 64 x 48 cell as vtzoom
// draws them, the same step tables applied to the cell's copy-back window,
// and the same measuring, extraction and font file, but no screen: no page,
// no mode switches, no status box, no readback. Its output is byte for byte
// vtzoom's (a test checks that on the sample fonts).
// Usage: least_work IN.VTB OUT.VTB FACTOR   (kerning 1)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "benchmarks/least_cell.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "vbuf/vbuf.h"

namespace {

GlyphStore store;

// vtzoom's copy-back window of the scaled cell, and the row it lands one
// above when the scaled cell is shorter than a cell.
struct Window {
    int16_t right, top, bottom, lift;
};

Window window_of(int16_t scaled_width, int16_t scaled_height) {
    return {static_cast<int16_t>(std::min<int>(scaled_width, cell_width) - 1),
            static_cast<int16_t>(std::max(scaled_height - cell_height, 0)),
            static_cast<int16_t>(scaled_height - 1),
            static_cast<int16_t>(scaled_height < cell_height ? 1 : 0)};
}

// The window of the scaled cell back in a cleared cell, its bottom row on
// row 47 less the lift.
void scale_glyph(const Cell& cell, uint8_t* scaled, int16_t sw, int16_t sh, const Window& w,
                 Cell& out) {
    vbuf_rescale_window(cell.data(), scaled, cell_width, cell_height, sw, sh, 0, w.right, w.top,
                        w.bottom);
    out.fill(0);
    for (int b = w.top; b <= w.bottom; ++b) {
        const int row = cell_height - 1 - w.lift - (w.bottom - b);
        if (row >= 0)
            std::memcpy(out.data() + row * cell_width, scaled + b * sw,
                        static_cast<size_t>(w.right + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    open_input_font(argc, argv, 4, "usage: least_work IN.VTB OUT.VTB FACTOR\n");
    const int factor = std::atoi(argv[3]);
    const auto sw = static_cast<int16_t>(factor * 16 / 25);
    const auto sh = static_cast<int16_t>(factor * 12 / 25);
    if (sw < 1 || sh < 1) return 1;
    const Window window = window_of(sw, sh);
    auto* scaled = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(sw * sh), 1));
    const bool full_set = font_full_set();
    int16_t max_width = 0, max_height = 0;
    Cell cell, out;
    for (const GlyphBlockRange& block : font_file_blocks(full_set))
        for (int16_t c = block.first; c <= block.last; ++c) {
            draw_glyph(static_cast<uint8_t>(c), cell);
            scale_glyph(cell, scaled, sw, sh, window, out);
            const CellRows rows = rows_of(out);
            const CellInk ink = cell_ink(rows);
            const auto code = static_cast<uint8_t>(c);
            StoredGlyph& glyph = store.glyphs[code];
            glyph.width = static_cast<int16_t>(std::min(ink.right + 1, int{cell_width}));
            glyph.height = static_cast<int16_t>(ink.top + 1);
            max_width = std::max(max_width, glyph.width);
            max_height = std::max(max_height, glyph.height);
            const int stride = (glyph.width + 7) / 8;
            uint8_t* bitmap = glyph_store_room(store, code, stride * glyph.height);
            for (int i = 0; i < glyph.height; ++i)
                for (int b = 0; b < stride; ++b)
                    bitmap[i * stride + b] = static_cast<uint8_t>(
                        rows.rows[static_cast<size_t>(glyph.height - 1 - i)] >> (56 - 8 * b));
        }
    store.glyphs[32].width = static_cast<int16_t>(store.glyphs[95].width / 2);
    store.glyphs[32].height = 1;
    store.glyphs[127] = {.width = 1, .height = 1};
    write_font_file(argv[2],
                    font_header(static_cast<uint8_t>((max_width + 7) / 8),
                                static_cast<uint8_t>(max_height), full_set),
                    store);
    std::free(scaled);
    return 0;
}
