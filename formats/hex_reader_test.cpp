/*
 * Tests read_hex on small texts put together from three bitmaps, and looks_like_hex on opening
 * lines. Glyphs are inspected after `placed` has mapped them through a code page, so they are
 * looked up by the page's codes and not by Unicode. Failures are compared as whole messages
 * through refusal, which turns both outcomes into a string and so lets tables and prefixes be
 * tested in loops.
 */
#include "formats/hex_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/placed_font_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

const std::string letter_a = "00000000182442427E42424242000000";
// Lower-case digits, for the third range of hex_value. Its byte 4 is 0x42 where letter_a has 0x18,
// which tells the two apart when both claim one character.
const std::string smile = "0000003c4281a5818199a5423c000000";
// A 16 x 16 frame: full rows at the top and bottom, and 14 rows of 8001 that set just the first
// and last column. That makes 4 + 14 * 4 + 4 = 64 digits.
const std::string wide_box = "FFFF" + [] {
    std::string rows;
    for (int row = 0; row < 14; ++row) rows += "8001";
    return rows;
}() + "FFFF";

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

const CodePage& cp437() {
    static const CodePage page = *code_page("CP437");
    return page;
}

// The reader's refusal, or "read" when it takes the text.
std::string refusal(std::string_view text) {
    // Only FormatError is caught, so any other exception fails the test instead of passing for a
    // refusal.
    try {
        read_hex(bytes_of(text), {});
        return "read";
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(HexReader, ReadsNarrowAndWideGlyphsThroughThePage) {
    // Blank lines at the start and in the middle, with LF and CRLF mixed, must neither make glyphs
    // nor leave a '\r' in a bitmap.
    const std::string text =
        "\n0041:" + letter_a + "\r\n\r\n2500:" + wide_box + "\n263a:" + smile;  // no last newline
    const PlacedFont font = placed(read_hex(bytes_of(text), {}), cp437());
    EXPECT_TRUE(font.keyed_by_unicode);
    EXPECT_EQ(font.descent, 2);

    const PlacedGlyph& a = font.glyphs['A'];
    EXPECT_EQ(a.advance, 8);
    EXPECT_EQ(a.left, 0);
    // The bottom at -2 plus 16 rows puts the top at 14.
    EXPECT_EQ(a.top, 14);
    EXPECT_EQ(a.columns, 8);
    EXPECT_EQ(a.rows, 16);
    EXPECT_EQ(a.bits,
              (Bytes{0, 0, 0, 0, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0, 0, 0}));

    // CP437 has U+2500 at code 196.
    const PlacedGlyph& box = font.glyphs[196];
    EXPECT_EQ(box.advance, 16);
    EXPECT_EQ(box.columns, 16);
    EXPECT_EQ(box.rows, 16);
    // Column 15 is the lowest bit of a row's second byte, so these pixels go wrong if the rows are
    // taken as one byte wide.
    EXPECT_TRUE(source_pixel(box, 15, 0));
    EXPECT_TRUE(source_pixel(box, 0, 7));
    EXPECT_TRUE(source_pixel(box, 15, 7));
    EXPECT_FALSE(source_pixel(box, 1, 7));
    EXPECT_FALSE(source_pixel(box, 14, 7));

    EXPECT_EQ(font.glyphs[1].bits[3], 0x3C);  // U+263A, in lower-case digits
    EXPECT_FALSE(font.glyphs['B'].present);
}

TEST(HexReader, EachCodeGetsTheFirstLineOfItsCharacter) {
    // Codes 10 and 20 share U+0041 and all others have no character, so one glyph must serve two
    // codes.
    CodePage page{"two A's", {}};
    page.characters.fill(-1);
    page.characters[10] = page.characters[20] = 0x41;
    // The second line spells the same character with six digits; byte 4 shows which bitmap was
    // kept.
    const std::string text = "0041:" + letter_a + "\n000041:" + smile + "\n";
    const PlacedFont font = placed(read_hex(bytes_of(text), {}), page);
    for (const int code : {10, 20}) {
        ASSERT_TRUE(font.glyphs[code].present);
        EXPECT_EQ(font.glyphs[code].bits[4], 0x18);
    }
    // The font holds U+0041, but this page gives code 0x41 no character.
    EXPECT_FALSE(font.glyphs[0x41].present);
}

TEST(HexReader, RefusesBadLinesNamingThem) {
    const std::string first = "0041:" + letter_a + "\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {first + "0042" + letter_a, "line 2: no colon between the code and the bitmap"},
        {first + "042:" + letter_a, "line 2: the code has 3 digits, not 4 to 6"},
        {first + "0000042:" + letter_a, "line 2: the code has 7 digits, not 4 to 6"},
        {first + ":" + letter_a, "line 2: the code has 0 digits, not 4 to 6"},
        {first + "00G2:" + letter_a, "line 2: 'G' at column 3 is not a hexadecimal digit"},
        {first + "110000:" + letter_a,
         "line 2: the code 110000 lies beyond Unicode, which ends at 10FFFF"},
        {first + "0042:" + letter_a.substr(2),
         "line 2: the bitmap has 30 digits, not 32 (8 x 16 pixels) or 64 (16 x 16)"},
        {first + "0042:" + letter_a + letter_a.substr(16),
         "line 2: the bitmap has 48 digits, not 32 (8 x 16 pixels) or 64 (16 x 16)"},
        {first + "0042:",
         "line 2: the bitmap has 0 digits, not 32 (8 x 16 pixels) or 64 (16 x 16)"},
        {first + "0042:0000x" + letter_a.substr(5),
         "line 2: 'x' at column 10 is not a hexadecimal digit"},
        {first + "0042:" + letter_a + " ", "line 2: ' ' at column 38 is not a hexadecimal digit"},
        {first + "0042:\r" + letter_a, "line 2: byte 0x0D at column 6 is not a hexadecimal digit"},
        {first + "0042:" + letter_a + ":" + letter_a,
         "line 2: ':' at column 38 is not a hexadecimal digit"},
        {"\n\r\n" + first + "\n0042 :" + letter_a,
         "line 5: ' ' at column 5 is not a hexadecimal digit"},
        {"", "the file holds no glyph lines"},
        {"\n\r\n", "the file holds no glyph lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(refusal(c.text), c.message);
    }
}

// A prefix of whole lines is a smaller font, and so is one that cuts a wide
// bitmap to its first 32 digits; any other prefix ends inside a line, which is
// refused.
TEST(HexReader, EveryTruncationIsReadOrRefused) {
    const std::string text = "0041:" + letter_a + "\r\n\n2500:" + wide_box + "\n10FFFF:" + smile;
    // The prefix that ends 32 digits after "2500:", which reads as an 8-pixel glyph.
    const size_t narrowed = text.find("2500:") + 5 + 32;
    for (size_t size = 0; size <= text.size(); ++size) {
        SCOPED_TRACE(size);
        // A cut counts as whole just before a '\r' or '\n' or just after a '\n'. Between '\r' and
        // '\n' it also passes, since the reader drops a '\r' at the end of the text. Size 0 holds
        // no glyph and is refused.
        const bool whole_lines = size > 0 && (size == text.size() || text[size] == '\r' ||
                                              text[size] == '\n' || text[size - 1] == '\n');
        EXPECT_EQ(refusal(text.substr(0, size)) == "read", whole_lines || size == narrowed);
    }
}

TEST(HexReader, LooksLikeHexByItsFirstLine) {
    // Recognition stops at the colon: "10FFFF:" is taken without a bitmap, though read_hex would
    // refuse it.
    const struct {
        std::string text;
        bool hex;
    } cases[] = {
        {"0041:" + letter_a, true},
        {"\n\r\n10FFFF:", true},
        {"abcd:", true},
        {"041:", false},
        {"0000041:", false},
        {"0041", false},
        {"0041 :", false},
        {"STARTFONT 2.1\n0041:", false},
        {"", false},
        {"\n\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looks_like_hex(bytes_of(c.text)), c.hex);
    }
}

}  // namespace
