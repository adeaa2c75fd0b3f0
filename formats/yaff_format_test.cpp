/*
 * Checks the yaff writer, reader and recogniser on text held in memory. The writer is compared
 * with a complete expected file and then paired with the reader, so that a font written and read
 * back must match. The reader is also given text that the writer would not produce, and faulty
 * text whose refusal must match word for word, line number included. Glyphs are compared through a
 * one-line listing of each.
 */
#include "formats/yaff_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "testing/bitmap_font_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string written(const BitmapFont& font) {
    Bytes bytes;
    write_yaff(memory_sink(bytes), font, {});
    return std::string(bytes.begin(), bytes.end());
}

BitmapFont read(std::string_view text) { return read_yaff(bytes_of(text), {}); }

// Returns the message of the FormatError, or "read" when the text is accepted, so a case that
// wrongly passes shows up as a plain mismatch.
std::string refusal(std::string_view text) {
    try {
        read(text);
        return "read";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// Letters on a baseline 2 rows up: one reaching below it, one leaning out of
// its advance on both sides, and a space.
BitmapFont letters() {
    // Each glyph gives its character, advance, left bearing, bottom row and picture. The right
    // bearing follows from these: 'j' has 4 - 1 - 2 = 1, and U+2571 has 3 + 1 - 5 = -1.
    BitmapFont font = bitmap_font_of({.ascent = 3,
                                      .descent = 2,
                                      .glyphs = {{'A', 4, 0, -2, {".##.", "#..#", "####"}},
                                                 {'j', 4, 1, -2, {".#", ".#", ".#", "#."}},
                                                 {0x2571, 3, -1, -1, {"...##", "..#..", "##..."}},
                                                 {' ', 4, 0, 0, {}}}});
    // Only this glyph gets a code besides its character, so it alone is written with two labels.
    font.glyphs[0].code = 0x41;
    font.code_page = "CP437";
    // The names and values are picked for what could be lost on the way: a leading underscore,
    // spaces at both ends and a trailing carriage return. The last two are written in quotes.
    font.properties = {{"COPYRIGHT", "Public domain"},
                       {"_GBDFED_INFO", " padded "},
                       {"COMMENT", "a return\r"},
                       {"PIXEL_SIZE", "5"}};
    return font;
}

TEST(YaffWriter, WritesPropertiesThenLabelledGlyphsWithTheirMetricsWhereNotTheDefault) {
    // The shift of -2 that 'A' and 'j' share is stated once for the font, and U+2571 overrides it
    // with -1. The space has no pixels and gets no shift-up line, only the right bearing of 4 that
    // carries its advance.
    EXPECT_EQ(written(letters()),
              "family: Fixture\n"
              "subfamily: Regular\n"
              "pixel-size: 5\n"
              "ascent: 3\n"
              "descent: 2\n"
              "spacing: proportional\n"
              "encoding: CP437\n"
              "shift-up: -2\n"
              "copyright: Public domain\n"
              "-gbdfed-info: \" padded \"\n"
              "comment: \"a return\r\"\n"
              "\n"
              "0x41:\n"
              "u+0041:\n"
              "    .@@.\n"
              "    @..@\n"
              "    @@@@\n"
              "\n"
              "u+006A:\n"
              "    .@\n"
              "    .@\n"
              "    .@\n"
              "    @.\n"
              "    left-bearing: 1\n"
              "    right-bearing: 1\n"
              "\n"
              "u+2571:\n"
              "    ...@@\n"
              "    ..@..\n"
              "    @@...\n"
              "    left-bearing: -1\n"
              "    right-bearing: -1\n"
              "    shift-up: -1\n"
              "\n"
              "u+0020:\n"
              "    -\n"
              "    right-bearing: 4\n");
}

// Properties are left out here because PIXEL_SIZE does not come back as one; a caller that cares
// compares them itself.
void expect_same_font(const BitmapFont& back, const BitmapFont& font) {
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    EXPECT_EQ(back.family, font.family);
    EXPECT_EQ(back.style, font.style);
    EXPECT_EQ(back.ascent, font.ascent);
    EXPECT_EQ(back.descent, font.descent);
    EXPECT_EQ(back.pixel_size, font.pixel_size);
    EXPECT_EQ(back.spacing, font.spacing);
    EXPECT_EQ(back.code_page, font.code_page);
}

TEST(YaffWriter, RoundTripsEveryGlyphAndProperty) {
    const BitmapFont font = letters();
    const BitmapFont back = read(written(font));
    expect_same_font(back, font);
    // PIXEL_SIZE is the font's own pixel size, written once.
    EXPECT_EQ(back.properties,
              (std::vector<std::pair<std::string, std::string>>{{"COPYRIGHT", "Public domain"},
                                                                {"_GBDFED_INFO", " padded "},
                                                                {"COMMENT", "a return\r"}}));

    // Nine columns need more than one byte a row, and the characters are 0 and one above U+FFFF,
    // so neither a zero nor a five-digit label may be lost.
    BitmapFont cell = bitmap_font_of({.ascent = 2,
                                      .descent = 0,
                                      .glyphs = {{0, 9, 0, 0, {"#.......#", "#########"}},
                                                 {0x1F600, 9, 0, 0, {"#........", "........#"}}}});
    cell.spacing = Spacing::character_cell;
    // The value holds a colon of its own, so only the first colon of the line may end the key.
    cell.family = "A family: with a colon";
    // An empty style has to come back empty, not as a default such as Regular.
    cell.style.clear();
    expect_same_font(read(written(cell)), cell);
}

TEST(YaffWriter, RefusesWhatItCannotLabel) {
    BitmapFont font = letters();
    // A space cannot stand in a key, so this name has no written form.
    font.properties = {{"TWO WORDS", "x"}};
    EXPECT_THROW(written(font), FormatError);
    font = letters();
    // This is 'j', which has no code either, so without its character nothing is left to label it
    // by.
    font.glyphs[1].character = no_key;
    try {
        written(font);
        ADD_FAILURE() << "written";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "a glyph has neither a character nor a code to label it by");
    }
}

TEST(YaffReader, ReadsTheFormsAHandWrittenFileUses) {
    // The text mixes line endings, upper case and underscores in keys, comments, a value over
    // several lines, and labels as characters, decimal and octal numbers and tags. The left
    // bearing set at the top applies to every glyph.
    const BitmapFont font = read(
        "# A comment, then properties\r\n"
        "Family: \"Hand\"\r\n"
        "left_bearing: 1\n"
        "notice:\n"
        "    two\n"
        "\n"
        "    lines\n"
        "\n"
        "'A':\n"
        "u+0391:\n"
        "66:\n"
        "    @.\n"
        "    .@\n"
        "\n"
        "    shift-up: -1\n"
        "    tracking: 3\n"
        "# between glyphs\n"
        "\"tag only\":\n"
        "    @@\n"
        "0o103:\n"
        "bare-tag:\n"
        "    @@@\n"
        "    right-bearing: 2\n");
    // Two labels naming characters make two glyphs of the same picture, and code 66 goes to the
    // first. Their advance is the font's left bearing 1 plus 2 columns; the last glyph's is 1 + 3
    // + 2 = 6. The glyph with only a tag is dropped, while 0o103 gives code 67 to the one whose
    // other label is a tag.
    EXPECT_EQ(glyph_listing(font),
              "U+0041 code 66 advance 3 ink 1,-1 2x2 #./.#\n"
              "U+0391 code - advance 3 ink 1,-1 2x2 #./.#\n"
              "- code 67 advance 6 ink 1,0 3x1 ###\n");
    EXPECT_EQ(font.family, "Hand");
    // The blank line inside the value is kept, the one that ends it is not.
    EXPECT_EQ(font.properties,
              (std::vector<std::pair<std::string, std::string>>{{"NOTICE", "two\n\nlines"}}));
    // Unsaid metrics come from the glyphs.
    EXPECT_EQ(font.ascent, 1);
    // The lowest ink is one row below the baseline, from the shift of -1; the same two rows reach
    // one row above it, and together they make the pixel size of 2.
    EXPECT_EQ(font.descent, 1);
    EXPECT_EQ(font.pixel_size, 2);
    EXPECT_EQ(font.spacing, Spacing::proportional);
}

// The second glyph loses the character already taken but stays in the font through its code, 0x41
// or 65. Had it no code, nothing would be left to identify it.
TEST(YaffReader, AGlyphLaterForTheSameCharacterLeavesItsFirst) {
    EXPECT_EQ(glyph_listing(read("u+0041:\n    @\nu+0041:\n0x41:\n    @@\n")),
              "U+0041 code - advance 1 ink 0,0 1x1 #\n"
              "- code 65 advance 2 ink 0,0 2x1 ##\n");
}

TEST(YaffReader, RefusesNamingTheLine) {
    // The line named is the one to mend, which need not be the last one read: a label without a
    // glyph is reported at the label, and bearings that add up to a negative advance (1 - 3 = -2)
    // at the glyph's first row.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"u+0041:\n    @@\n    @\n", "line 3: a row of 1 pixels in a glyph of rows of 2"},
        {"u+0041:\n    @#\n", "line 2: a glyph's label with no rows of '.' and '@' under it"},
        {"u+0041:\nu+0042:\nfamily: x\n", "line 1: a glyph's label with no glyph under it"},
        {"u+0041:\n", "line 1: a glyph's label with no glyph under it"},
        {"u+0041, u+0301:\n    @\n",
         "line 1: the label u+0041, u+0301 is a sequence of characters; a glyph here stands for "
         "one"},
        {"'AB':\n    @\n",
         "line 1: the label 'AB' is a sequence of characters; a glyph here stands for one"},
        {"u+110000:\n    @\n", "line 1: the label u+110000 lies above U+10FFFF"},
        {"0x:\n    @\n", "line 1: the label 0x is no number"},
        {"u+-41:\n    @\n", "line 1: the label u+-41 is no number"},
        {"u+0041:\n    @\n    shift-up: --1\n", "line 3: '--1' is no metric in pixels"},
        {"u+0041: @\n", "line 1: text after a glyph's label"},
        {"spacing: wide\n",
         "line 1: the spacing 'wide' is none of proportional, monospace, "
         "character-cell and multi-cell"},
        {"u+0041:\n    @\n    right-bearing: -3\n",
         "line 2: the glyph's bearings make an advance of -2 pixels"},
        {"u+0041:\n    @\n    shift-up: x\n", "line 3: 'x' is no metric in pixels"},
        {"u+0041:\n    @\n    shift-up: 1\n    @\n",
         "line 4: glyph rows or a line without a colon after the glyph's properties"},
        {"family: x\n    more\n",
         "line 2: indented lines under a property that has its value on "
         "line 1"},
        {"   @\n", "line 1: an indented line before any label or key"},
        {"ascent\n", "line 1: no colon after the label or key"},
        {"two words: x\n", "line 1: 'two words' is no key (letters, digits, '-', '_', '.')"},
        {"'A:\n", "line 1: a label without its closing quote"},
        {"family: x\n", "the file holds no glyphs"},
        {"\"only a tag\":\n    @\n", "the file holds no glyphs"},
    };
    // The text is added to the failure output because the cases have no names.
    for (const auto& each : cases) EXPECT_EQ(refusal(each.text), each.reason) << each.text;
}

// A short text can ask for a great deal of memory, since each label gets its own glyph: 3000
// labels over one picture of 3000 by 101 pixels come to 909 million pixels from about 300 KB. The
// reader has to refuse that.
TEST(YaffReader, RefusesLabelsThatShareGlyphsIntoHugeBitmaps) {
    std::string text;
    // Plain decimal labels are codes, so all 3000 are distinct and none is dropped as a repeat.
    for (int label = 0; label < 3000; ++label) text += std::to_string(label) + ":\n";
    text += "    " + std::string(3000, '@') + "\n";
    for (int row = 0; row < 100; ++row) text += "    " + std::string(3000, '.') + "\n";
    // Only part of the message is compared, which leaves the limit itself out of the test.
    EXPECT_NE(refusal(text).find("the labels share glyphs into more than"), std::string::npos);
}

TEST(YaffRecognises, ALabelWithGlyphRowsUnderIt) {
    // A colon or an indented line is not enough: the rejected cases include a key with an indented
    // value that is no glyph row, and a code followed by its bitmap on the same line. An empty
    // text is rejected as well.
    const struct {
        const char* text;
        bool yaff;
    } cases[] = {
        {"# comment\nname: x\n\nu+0041:\n    .@\n", true},
        {"0x41:\n    -\n", true},
        {"STARTFONT 2.1\nFONT x\n", false},
        {"0041:00000000182442427E42424242000000\n", false},
        {"key: value\n    indented value\n", false},
        {"info face=\"x\" size=16\n", false},
        {"", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(yaff_recognises(bytes_of(each.text)), each.yaff) << each.text;
}

}  // namespace
