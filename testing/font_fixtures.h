#pragma once
// Font files for tests, built from glyph pictures the test shows:
//
//     FontPicture font{.glyphs = {{'A', {".#.",
//                                         "#.#",
//                                         "###"}}}};
//     TempFile file(font_file_bytes(font));
//     font_open_file(file.path());

#include <cstdint>
#include <string>
#include <vector>

#include "testing/temp_files.h"

struct GlyphPicture {
    uint8_t code = 0;
    // Top row first, all rows of one length (the glyph's width); '#' is ink,
    // '.' background. No rows: height 0 and width 0.
    std::vector<std::string> rows;
};

struct FontPicture {
    bool full_set = false;             // codes 0..255 in four blocks, else 32..127 in one
    std::vector<GlyphPicture> glyphs;  // codes not listed: width 0, height 0, zero slot
    int row_bytes = -1;                // when negative, (widest + 7) / 8
    int slot_rows = -1;                // when negative, the tallest glyph's height
};

// The file's exact bytes: the two header bytes, then every block's widths,
// heights and slots, each image top row first at its own stride and zero
// padded. An image larger than its slot (possible only with an overridden
// row_bytes or slot_rows) is cut at the slot's end. Throws
// std::invalid_argument for a code outside the font, a repeated code, a
// character other than '#' and '.', rows of unequal length, a glyph wider or
// taller than 255, or header values outside their fields.
std::vector<uint8_t> font_file_bytes(const FontPicture& font);

// A glyph as a font file holds it: its width, and its image as picture rows
// (none for height 0). A code outside the file's set, or a file too short
// for its header, has width 0 and no rows.
struct FileGlyphPicture {
    int width = 0;
    std::vector<std::string> rows;
    bool operator==(const FileGlyphPicture&) const = default;
};
FileGlyphPicture glyph_in_file(const std::vector<uint8_t>& file, uint8_t code);
