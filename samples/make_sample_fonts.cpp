// Build-time generator of the bundled sample fonts, from the adapter's 8 x 16
// characters (built from GNU Unifont): unifont96.vtb holds codes 32..127 and
// unifont256.vtb codes 0..255. Each glyph is trimmed to its ink, on the
// right and at the top, so the widths differ as in any proportional font,
// while the bottom row stays and with it the baseline. Characters without
// an 8-pixel-wide pattern are blank, of width and height 0.

#include <fstream>
#include <iostream>
#include <string>

#include "pc/bios.h"
#include "testing/font_fixtures.h"

namespace {

constexpr int char_rows = 16;

GlyphPicture trimmed_glyph(int code) {
    const uint8_t* pattern = rom_font_8x16 + code * char_rows;
    int top = char_rows;
    int width = 0;
    for (int row = char_rows - 1; row >= 0; --row) {
        if (pattern[row] == 0) continue;
        top = row;
        for (int column = 0; column < 8; ++column)
            if (pattern[row] & (0x80 >> column) && column + 1 > width) width = column + 1;
    }
    GlyphPicture glyph;
    glyph.code = static_cast<uint8_t>(code);
    for (int row = top; row < char_rows; ++row) {
        std::string picture_row;
        for (int column = 0; column < width; ++column)
            picture_row += pattern[row] & (0x80 >> column) ? '#' : '.';
        glyph.rows.push_back(picture_row);
    }
    return glyph;
}

bool write_sample(const std::string& path, bool full_set) {
    FontPicture font;
    font.full_set = full_set;
    for (int code = full_set ? 0 : 32; code <= (full_set ? 255 : 127); ++code)
        font.glyphs.push_back(trimmed_glyph(code));
    const std::vector<uint8_t> bytes = font_file_bytes(font);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::cerr << "make_sample_fonts: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_fonts output-directory\n";
        return 1;
    }
    const std::string directory = argv[1];
    return write_sample(directory + "/unifont96.vtb", false) &&
                   write_sample(directory + "/unifont256.vtb", true)
               ? 0
               : 1;
}
