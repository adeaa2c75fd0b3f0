#pragma once
// Bitmap fonts of other systems for tests, built from glyph pictures:
//
//     SourcePicture font{.glyphs = {{0x41, 6, 0, 0, {".##.",
//                                                    "#..#",
//                                                    "####"}}}};
//     std::string bdf = bdf_text(font);

#include <cstdint>
#include <string>
#include <vector>

struct SourceGlyphPicture {
    uint32_t code = 0;  // the font's code for it (a Unicode value where the font says so)
    int advance = 0;
    int left = 0;    // the picture's left column, from the glyph's origin
    int bottom = 0;  // the picture's bottom row, from the baseline (0: on it)
    // Top row first, all rows of one length; '#' is ink, '.' background.
    std::vector<std::string> rows;
};

struct SourcePicture {
    std::string registry = "ISO10646";  // a BDF's CHARSET_REGISTRY
    std::string encoding = "1";         // and CHARSET_ENCODING
    int ascent = 12;
    int descent = 4;
    int bits_per_pixel = 1;  // 2, 4 or 8: a grey strike
    std::vector<SourceGlyphPicture> glyphs;
};

// The font as a BDF 2.1 file.
std::string bdf_text(const SourcePicture& font);

// The font as a Windows 2.0 .fnt file in character set `charset` (255: the
// OEM code page): the glyphs from the lowest code to the highest, each
// `advance` wide on a cell of ascent + descent rows (left and bottom must be
// 0, as the format has no other place for an image). Codes between the
// glyphs get blank glyphs of width 1.
std::vector<uint8_t> fnt_bytes(const SourcePicture& font, uint8_t charset);

// A .hex file of one 8 x 16 glyph, an A, for each character from `first`
// up to `end` (not included).
std::vector<uint8_t> hex_of_letter_a(int32_t first, int32_t end);
