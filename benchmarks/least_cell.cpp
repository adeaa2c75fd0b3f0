/*
 * Carries a font through the steps the least-work programs share: open it, draw a glyph into a
 * cell, pack the cell's rows into masks, and write the stored glyphs out. Drawing and reading back
 * both count rows upward from cell row 46, so glyph row 0 comes back as mask 0. open_input_font
 * has to run first, since draw_glyph takes its glyphs from the font loaded there.
 */
#include "benchmarks/least_cell.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "graphics/byte_rows.h"
#include "pc/machine.h"

void open_input_font(int argc, char** argv, int wanted, const char* usage) {
    if (argc != wanted) {
        std::fputs(usage, stderr);
        std::exit(2);
    }
    pc_reset();
    if (font_open_file(argv[1]) == 0) std::exit(1);
}

void draw_glyph(uint8_t code, Cell& cell) {
    cell.fill(0);
    if (code == escape_code) return;
    const GlyphView glyph = font_glyph(code);
    const int stride = glyph_stride(glyph.width);
    const int bytes = std::min(stride, cell_width / 8);
    for (int r = 0; r < glyph.height && r < cell_height - 1; ++r) {
        uint8_t* row = cell.data() + (cell_height - 2 - r) * cell_width;
        // Each pass of the inner loop takes the lowest set bit and then clears it: 0xA0 has bits 5
        // and 7 set and inks columns 2 and 0 of its eight.
        for (int b = 0; b < bytes; ++b)
            for (unsigned bits = glyph.image[r * stride + b]; bits != 0; bits &= bits - 1)
                row[8 * b + 7 - std::countr_zero(bits)] = 1;
    }
}

CellRows rows_of(const Cell& cell) {
    CellRows rows;
    uint8_t mask[cell_width / 8];
    for (int r = 0; r < measured_rows; ++r) {
        match_bytes(cell.data() + (cell_height - 2 - r) * cell_width, 1, mask, cell_width / 8);
        uint64_t bits = 0;
        // The first mask byte is shifted furthest up, which puts column 0 in bit 63.
        for (uint8_t byte : mask) bits = bits << 8 | byte;
        rows.rows[static_cast<size_t>(r)] = bits;
    }
    return rows;
}

void write_font_file(const char* name, const FontHeader& header, const GlyphStore& store) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file) std::exit(1);
    const ByteSink sink{[](void* context, const uint8_t* bytes, size_t count) {
                            std::fwrite(bytes, 1, count, static_cast<std::FILE*>(context));
                        },
                        file};
    font_write_glyph_store(sink, header, store);
    if (std::fclose(file) != 0) std::exit(1);
}
