// The least work vtb2vtm's job needs, the yardstick of its cost: the same
// font read the same way, the same common size, each glyph's bits put in a
// cell as vtb2vtm draws them, and the same measuring, centred extraction and
// font file, but no screen: no page, no grid, no status box, no readback. Its
// output is byte for byte vtb2vtm's (a test checks that on the sample fonts).
// Usage: least_work_vtb2vtm IN.VTB OUT.VTM

#include <cstdio>
#include <cstring>

#include "benchmarks/least_cell.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "glyph_grid/common_size.h"

namespace {

GlyphTable records;

// The glyph's rows from its top ink row down, each moved right by half the
// spare width so that it sits centred in width columns.
void extract_centred(const CellRows& rows, int width, int row_bytes, GlyphRecord& record) {
    std::memset(record.bitmap, 0, sizeof record.bitmap);
    const int shift = (width - record.width) / 2;
    for (int i = 0; i < record.height; ++i) {
        const uint64_t bits = rows.rows[static_cast<size_t>(record.height - 1 - i)] >> shift;
        for (int b = 0; b < row_bytes; ++b)
            record.bitmap[i * row_bytes + b] = static_cast<uint8_t>(bits >> (56 - 8 * b));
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
            GlyphRecord& record = records[static_cast<size_t>(c)];
            record.width = static_cast<int16_t>(ink.right + 1);
            record.height = static_cast<int16_t>(ink.top + 1);
            extract_centred(rows, size.width, row_bytes, record);
            record.width = size.width;
        }
    records[32].height = 1;
    records[127].height = 1;
    std::memset(records[127].bitmap, 0, sizeof records[127].bitmap);
    write_font_file(
        argv[2],
        font_header(static_cast<uint8_t>(row_bytes), static_cast<uint8_t>(size.height), full_set),
        records);
    return 0;
}
