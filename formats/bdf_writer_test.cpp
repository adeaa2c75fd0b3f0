/*
 * Checks the text that write_bdf makes of small fonts: scaled widths, the property block, glyph
 * names and the FONT line. The tests build a font from pictures, turn it into one string with
 * bdf_text and search that string for exact runs of lines, so a changed order or line ending fails
 * them too. The heights test goes through property_lines, which cuts out the property block and
 * checks its count on the way.
 */
#include "formats/bdf_writer.h"

#include <gtest/gtest.h>

#include <sstream>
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
    // The space has no ink, yet its widths are expected: the writer puts SWIDTH and DWIDTH out
    // before it branches on ink. An advance equal to the pixel size gives 1000.
    EXPECT_NE(text.find("ENCODING 32\nSWIDTH 1000 0\nDWIDTH 16 0\n"), std::string::npos) << text;
}

// The lines between STARTPROPERTIES and ENDPROPERTIES, as many as the
// first says.
std::vector<std::string> property_lines(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && !line.starts_with("STARTPROPERTIES ")) {
    }
    // The prefix with its space is 16 characters long, so the number starts at index 16.
    const size_t count = std::stoul(line.substr(16));
    std::vector<std::string> properties;
    while (std::getline(lines, line) && line != "ENDPROPERTIES") properties.push_back(line);
    EXPECT_EQ(properties.size(), count) << text;
    return properties;
}

TEST(BdfWriter, XHeightAndCapHeightAreTheFontsOwnElseTheLettersInkTops) {
    // x's box holds a blank row over its ink, which reaches 3 rows up; H's 5.
    const SourceGlyphPicture x{'x', 5, 0, 0, {"...", "#.#", ".#.", "#.#"}};
    const SourceGlyphPicture h{'H', 5, 0, 0, {"#.#", "#.#", "###", "#.#", "#.#"}};
    // A box of two rows but no inked pixel, so it has no ink top to measure and CAP_HEIGHT must be
    // left out.
    const SourceGlyphPicture blank_h{'H', 5, 0, 0, {"...", "..."}};
    const struct {
        const char* what;
        std::vector<SourceGlyphPicture> glyphs;
        std::vector<std::pair<std::string, std::string>> properties;
        // X_HEIGHT comes first whatever the order of the font's properties, since the writer puts
        // out the two heights itself.
        std::vector<std::string> heights;  // the lines written, in order
    } cases[] = {
        {"measured", {x, h}, {}, {"X_HEIGHT 3", "CAP_HEIGHT 5"}},
        {"the font's own",
         {x, h},
         {{"CAP_HEIGHT", "9"}, {"X_HEIGHT", "6"}},
         {"X_HEIGHT 6", "CAP_HEIGHT 9"}},
        {"a property that is no number",
         {x, h},
         {{"X_HEIGHT", "tall"}},
         {"X_HEIGHT 3", "CAP_HEIGHT 5"}},
        {"no x, an H without ink", {blank_h, {'A', 5, 0, 0, {"#"}}}, {}, {}},
        {"no letters but the properties", {}, {{"X_HEIGHT", "-2"}}, {"X_HEIGHT -2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font = bitmap_font_of({.glyphs = c.glyphs});
        font.properties = c.properties;
        // A property the writer has no line of its own for, so that the count is also tested with
        // one passed through.
        font.properties.emplace_back("COPYRIGHT", "none");
        std::vector<std::string> heights;
        for (const std::string& line : property_lines(bdf_text(font)))
            if (line.starts_with("X_HEIGHT") || line.starts_with("CAP_HEIGHT"))
                heights.push_back(line);
        EXPECT_EQ(heights, c.heights);
    }
}

TEST(BdfWriter, GlyphsAreNamedAsAdobesGlyphListNamesThem) {
    const struct {
        int32_t character;
        const char* name;
    } cases[] = {
        {' ', "space"},      {'x', "x"},        {'0', "zero"},       {'~', "asciitilde"},
        {0x7F, "uni007F"},   {0xA0, "uni00A0"}, {0xE9, "eacute"},    {0xFF, "ydieresis"},
        {0x0152, "OE"},      {0x20AC, "Euro"},  {0x0416, "uni0416"}, {0xFFFD, "uniFFFD"},
        {0x1F600, "u1F600"},
    };
    std::vector<SourceGlyphPicture> glyphs;
    for (const auto& c : cases)
        glyphs.push_back({static_cast<uint32_t>(c.character), 4, 0, 0, {"#"}});
    const std::string text = bdf_text(bitmap_font_of({.glyphs = glyphs}));
    for (const auto& c : cases) {
        // The newline after the name pins its end, so "x" can't match a longer name that starts
        // with x.
        const std::string expected =
            std::string("STARTCHAR ") + c.name + "\nENCODING " + std::to_string(c.character) + "\n";
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
}

}  // namespace

// A reader takes a FONT name of at most 254 bytes: a long family is cut
// there, and FAMILY_NAME keeps it whole.
TEST(BdfWriter, ALongFamilyIsCutInTheFontNameOnly) {
    BitmapFont font = bitmap_font_of({.glyphs = {{'A', 6, 0, 0, {"#"}}}});
    // At the default fields the rest of the name takes 54 characters, so 300 letters make 354,
    // which is 100 too many, and the family is cut to 200.
    font.family = std::string(300, 'f');
    const std::string text = bdf_text(font);
    // The leading newline keeps the search from stopping at "STARTFONT 2.1"; the 6 skips the
    // newline, the keyword and its space.
    const size_t start = text.find("\nFONT ") + 6;
    const std::string name = text.substr(start, text.find('\n', start) - start);
    EXPECT_EQ(name.size(), 254u) << name;
    // The ending shows that a field was shortened and not the tail of the name, which would lose
    // the character set.
    EXPECT_TRUE(name.ends_with("-ISO10646-1")) << name;
    EXPECT_NE(text.find("FAMILY_NAME \"" + font.family + "\"\n"), std::string::npos);
}
