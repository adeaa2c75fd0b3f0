#include "formats/bdf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bitmap_font_fixtures.h"

namespace {

std::string bdf_text(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_bdf(memory_sink(bytes), font, {.out_name = "out.bdf", .glyph_set = 0});
    return std::string(bytes.begin(), bytes.end());
}

TEST(BdfWriter, SwidthIsTheAdvanceInThousandthsOfThePixelSize) {
    // A pixel size of 16 (ascent 12, descent 4): 6 pixels are 375/1000,
    // 7 are 437.5, cut to 437.
    const BitmapFont font = bitmap_font_of(
        {.glyphs = {{'A', 6, 0, 0, {"#"}}, {'B', 7, 0, 0, {"#"}}, {' ', 16, 0, 0, {"."}}}});
    const std::string text = bdf_text(font);
    EXPECT_NE(text.find("ENCODING 65\nSWIDTH 375 0\nDWIDTH 6 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ENCODING 66\nSWIDTH 437 0\nDWIDTH 7 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ENCODING 32\nSWIDTH 1000 0\nDWIDTH 16 0\n"), std::string::npos) << text;
}

}  // namespace
