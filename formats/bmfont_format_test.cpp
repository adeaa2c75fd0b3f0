/*
 * Checks the BMFont writer and reader against each other and against fixed text. Fonts go through
 * written, which collects the descriptor and its PNG pages in memory, and read_back feeds such a
 * pair to the reader, so no test here names a file on disk. Exact descriptors and pixels pin what
 * the writer puts out, and hand-made descriptors with palette pages cover ink rules the writer
 * doesn't use. The last test damages a good descriptor one field at a time and compares the whole
 * error message.
 */
#include "formats/bmfont_format.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/overhang_font_test.h"
#include "formats/png_image.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

BitmapFont sample_font() {
    BitmapFont font = overhanging_font();
    font.family = "Fixture Sans";
    font.style = "Bold";
    return font;
}

// One font as written: the descriptor's text and the pages, which are looked up by the names the
// descriptor gives them.
struct Written {
    std::string descriptor;
    CompanionFiles pages;
};

// The default name has a folder and an ending so that the tests show both dropped: the page is
// "hud_0.png".
Written written(const BitmapFont& font, const std::string& out_name = "out/hud.fnt") {
    Written result;
    std::vector<uint8_t> bytes;
    write_bmfont(memory_sink(bytes), font,
                 {.out_name = out_name, .companions = companion_writer(result.pages)});
    result.descriptor.assign(bytes.begin(), bytes.end());
    return result;
}

// The span views the descriptor's own characters without a copy, which holds because the string
// outlives the call.
BitmapFont read_back(const std::string& descriptor, const CompanionFiles& pages) {
    return read_bmfont(
        std::span(reinterpret_cast<const uint8_t*>(descriptor.data()), descriptor.size()),
        {.companions = companion_reader(pages)});
}

// Indices give one palette entry a pixel, row after row from the top, so there must be width times
// height of them.
std::vector<uint8_t> page_of(int width, int height, const std::vector<PngColour>& palette,
                             const std::vector<uint8_t>& indices) {
    std::vector<uint8_t> png;
    write_palette_png(memory_sink(png), {width, height, palette, indices}, {});
    return png;
}

TEST(Bmfont, RoundTripKeepsGlyphsAdvancesAndBoxes) {
    const BitmapFont font = sample_font();
    const Written out = written(font);
    const BitmapFont back = read_back(out.descriptor, out.pages);
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    EXPECT_EQ(std::tie(back.ascent, back.descent, back.pixel_size, back.family, back.style),
              std::tie(font.ascent, font.descent, font.pixel_size, font.family, font.style));

    // A glyph without a character is left out (the command counts it).
    BitmapFont no_character = font;
    no_character.glyphs[2].character = no_key;
    const Written without = written(no_character);
    // Taking the same glyph out of the copy makes it the font the reader should return, with the
    // others still in order.
    no_character.glyphs.erase(no_character.glyphs.begin() + 2);
    EXPECT_EQ(glyph_listing(read_back(without.descriptor, without.pages)),
              glyph_listing(no_character));
}

TEST(Bmfont, DescriptorAndPagesAreWhatAGameEngineReads) {
    const Written out = written(sample_font());
    // The places follow from the sizes: A is 4 wide, so g starts at 4 + 1 = 5 and the next at 5 +
    // 4 + 1 = 10, while the space takes no room. A yoffset is base - bottom - height: for g, which
    // reaches 2 rows below the baseline, 5 + 2 - 5 = 2.
    EXPECT_EQ(out.descriptor,
              "info face=\"Fixture Sans\" size=7 bold=1 italic=0 charset=\"\" unicode=1 "
              "stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n"
              "common lineHeight=7 base=5 scaleW=256 scaleH=256 pages=1 packed=0 alphaChnl=0 "
              "redChnl=4 greenChnl=4 blueChnl=4\n"
              "page id=0 file=\"hud_0.png\"\n"
              "chars count=4\n"
              "char id=65 x=0 y=0 width=4 height=5 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=5 xadvance=3 page=0 chnl=15\n"
              "char id=103 x=5 y=0 width=4 height=5 xoffset=-1 yoffset=2 xadvance=4 page=0 "
              "chnl=15\n"
              "char id=128512 x=10 y=0 width=7 height=2 xoffset=1 yoffset=3 xadvance=8 page=0 "
              "chnl=15\n"
              "kernings count=0\n");
    ASSERT_EQ(out.pages.files.size(), 1u);
    EXPECT_EQ(out.pages.files[0].first, "hud_0.png");
    // "A" at 0,0: white where inked, transparent around it.
    const RgbaImage page = read_png(out.pages.files[0].second);
    // The image holds four bytes a pixel, row by row, in the order red, green, blue, alpha.
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = page.rgba.data() + (static_cast<size_t>(y) * page.width + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 255, 255, 0}));
    EXPECT_EQ(pixel(4, 0), (std::vector<int>{255, 255, 255, 0}));  // the gap
}

TEST(Bmfont, GlyphsPastOnePageGoOnTheNext) {
    // Two glyphs too large for one 4096-pixel page, ink in their corners.
    std::vector<std::string> rows(3000, std::string(3000, '.'));
    // Ink in opposite corners makes the round trip check both the first and the last pixel of the
    // box.
    rows.front().front() = rows.back().back() = '#';
    const BitmapFont font = bitmap_font_of(
        SourcePicture{.glyphs = {{0x41, 3000, 0, 0, rows}, {0x42, 3000, 0, 0, rows}}});
    // Two widths of 3000 and the gap make 6001, over 4096 both across and down, so the second
    // glyph starts at 0,0 of page 1.
    const Written out = written(font, "big");
    EXPECT_NE(out.descriptor.find("scaleW=4096 scaleH=4096 pages=2"), std::string::npos);
    EXPECT_NE(out.descriptor.find("char id=66 x=0 y=0 width=3000 height=3000 xoffset=0 "
                                  "yoffset=-2988 xadvance=3000 page=1"),
              std::string::npos);
    ASSERT_EQ(out.pages.files.size(), 2u);
    // A name without folder or ending is used whole.
    EXPECT_EQ(out.pages.files[1].first, "big_1.png");
    EXPECT_EQ(glyph_listing(read_back(out.descriptor, out.pages)), glyph_listing(font));
}

TEST(Bmfont, ReadsPagesOfWhiteOnBlackAndOfPackedChannels) {
    // The percent signs stand for packed and the two chnl values. The head also has what the
    // writer doesn't put out: CRLF endings, a negative size, no alphaChnl and a kerning pair,
    // which the reader must take without complaint.
    const std::string head =
        "info face=\"Other Tool\" size=-4 bold=0 italic=1 unicode=1\r\n"
        "common lineHeight=4 base=3 scaleW=4 scaleH=2 pages=1 packed=%\r\n"
        "page id=0 file=\"o_0.png\"\r\nchars count=2\r\n"
        "char id=120 x=0 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=3 page=0 chnl=%\r\n"
        "char id=121 x=2 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=3 page=0 chnl=%\r\n"
        "kernings count=1\r\nkerning first=120 second=121 amount=-1\r\n";
    const auto with = [&](const char* packed, const char* first, const char* second) {
        std::string text = head;
        // Each replacement removes the first percent sign left, so the values land in the order
        // they are listed.
        for (const char* value : {packed, first, second}) text.replace(text.find('%'), 1, value);
        return text;
    };
    // White on opaque black: x is "#./.#", y is ".#/#.".
    CompanionFiles opaque{
        {{"o_0.png", page_of(4, 2, {{0, 0, 0}, {255, 255, 255}}, {1, 0, 0, 1, 0, 1, 1, 0})}}};
    // Packed: x in red (4), y in blue (1), each with ink where the other has none.
    CompanionFiles packed{{{"o_0.png", page_of(4, 2, {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}},
                                               {0, 2, 2, 1, 2, 0, 1, 2})}}};
    // Both pages show the same two pictures, so one listing serves for both ink rules. The boxes
    // sit on the baseline: base 3 less yoffset 1 less height 2 is 0.
    const std::string expected =
        "U+0078 code - advance 3 ink 0,0 2x2 #./.#\nU+0079 code - advance 3 ink 0,0 2x2 .#/#.\n";
    const BitmapFont plain = read_back(with("0", "15", "15"), opaque);
    EXPECT_EQ(glyph_listing(plain), expected);
    // The size of -4 is read as 4 pixels, and the descent is lineHeight 4 less base 3.
    EXPECT_EQ(std::tie(plain.family, plain.style, plain.pixel_size, plain.ascent, plain.descent),
              std::make_tuple("Other Tool", "Italic", 4, 3, 1));
    EXPECT_EQ(glyph_listing(read_back(with("1", "4", "1"), packed)), expected);
}

TEST(Bmfont, RefusesWhatItCannotWriteOrRead) {
    std::vector<uint8_t> sink;
    // No companion writer is given, so there is nowhere to put the pages.
    EXPECT_THROW(write_bmfont(memory_sink(sink), sample_font(), {.out_name = "a.fnt"}),
                 FormatError);
    BitmapFont twins = sample_font();
    // The first glyph now has the space's character, which the font already holds.
    twins.glyphs[0].character = 0x20;
    EXPECT_THROW(written(twins), FormatError);

    const Written good = written(sample_font());
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = good.descriptor;
        // Only the first match is changed. A text that isn't there makes replace throw
        // std::out_of_range, so a case can't quietly test the undamaged descriptor.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case breaks one rule: x=250 with a width of 7 ends at 257 on a page of 256, for
    // example, and the cut charset leaves a quote with no partner on its line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {changed("chars count=4", "chars count=5"),
         "line 4 (chars): count=5 but 4 char lines follow"},
        {changed("x=10 y=0", "x=250 y=0"),
         "line 8 (char): the image lies outside its page of 256 x 256 pixels"},
        {changed("id=32", "id=65"), "the descriptor lists char id=65 twice"},
        {changed("hud_0.png", "../hud_0.png"),
         "line 3 (page): no plain file name beside the descriptor"},
        {changed("hud_0.png", "gone.png"), "page gone.png: gone.png: no such file"},
        {changed("pages=1", "pages=0"), "line 2 (common): pages=0 is out of range (1 to 256)"},
        {changed("common", "commons"), "the descriptor has no common line"},
        {changed("charset=\"\"", "charset=\""), "line 1 (info): a quote that is not closed"},
    };
    for (const auto& [descriptor, reason] : cases) {
        try {
            read_back(descriptor, good.pages);
            // Reached only when the damaged descriptor was read without an error.
            ADD_FAILURE() << "read: " << reason;
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), reason);
        }
    }
}

}  // namespace
