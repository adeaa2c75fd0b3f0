// The least work vtb2vtm's job needs, the yardstick of its cost: the same
// font read the same way, the same common size, each glyph's bits put in a
// cell as vtb2vtm draws them, and the same measuring, centred extraction and
// font file, but no screen: no page, no grid, no status box, no readback. Its
// output is byte for byte vtb2vtm's (a test checks that on the sample fonts).
// Usage: least_work_vtb2vtm IN.VTB OUT.VTM

#include <cstdio>

#include "benchmarks/least_cell.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "glyph_grid/common_size.h"

namespace {

GlyphStore store;

// The glyph's rows from its top ink row down into bitmap, each moved right
// by half the spare width so that it sits centred in width columns.
void extract_centred(const CellRows& rows, int width, int row_bytes, const StoredGlyph& glyph,
                     uint8_t* bitmap) {
    const int shift = (width - glyph.width) / 2;
    for (int i = 0; i < glyph.height; ++i) {
        const uint64_t bits = rows.rows[static_cast<size_t>(glyph.height - 1 - i)] >> shift;
        for (int b = 0; b < row_bytes; ++b)
            bitmap[i * row_bytes + b] = static_cast<uint8_t>(bits >> (56 - 8 * b));
    }
}

}  // namespace

int main(int argc, char** argv) {
    open_input_font(argc, argv, 3, "usage: least_work_vtb2vtm IN.VTB OUT.VTM\n");
    const CommonSize size = current_font_common_size();
    if (!common_size_converts(size)) return 1;
    const int row_bytes = (size.width + 7) / 8;
    const bool full_set = font_full_set();
    Cell cell;
    for (const GlyphBlockRange& block : font_file_blocks(full_set))
        for (int16_t c = block.first; c <= block.last; ++c) {
            draw_glyph(static_cast<uint8_t>(c), cell);
            const CellRows rows = rows_of(cell);
            const CellInk ink = cell_ink(rows);
            const auto code = static_cast<uint8_t>(c);
            StoredGlyph& glyph = store.glyphs[code];
            glyph.width = static_cast<int16_t>(ink.right + 1);
            glyph.height = static_cast<int16_t>(ink.top + 1);
            extract_centred(rows, size.width, row_bytes, glyph,
                            glyph_store_room(store, code, row_bytes * glyph.height));
            glyph.width = size.width;
        }
    store.glyphs[32].height = 1;
    store.glyphs[127].height = 1;
    store.glyphs[127].bytes = 0;
    write_font_file(
        argv[2],
        font_header(static_cast<uint8_t>(row_bytes), static_cast<uint8_t>(size.height), full_set),
        store);
    return 0;
}
