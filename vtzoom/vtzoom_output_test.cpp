#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/vtzoom_fixture.h"

namespace {

// The letter A sets the baseline; with no blank rows under it every glyph
// stands on its cell's row 46.
const GlyphPicture letter_a{'A', {"###", "#.#", "###"}};

// Ink across columns 0..6 and 10 rows high, under a blank top row and in a
// picture two columns wider than its ink.
const GlyphPicture bar{'!',
                       {
                           ".........",
                           "#........",
                           "#######..",
                           "#........",
                           "#........",
                           "#........",
                           "#........",
                           "#........",
                           "#........",
                           "#........",
                           "#.....#..",
                       }};

// The same glyph as the tool measures it: its own ink, nothing more.
const GlyphPicture bar_measured{'!',
                                {
                                    "#......",
                                    "#######",
                                    "#......",
                                    "#......",
                                    "#......",
                                    "#......",
                                    "#......",
                                    "#......",
                                    "#......",
                                    "#.....#",
                                }};

// Where a code's width, height and slot lie in a 96-glyph file.
struct GlyphPlace {
    size_t width, height, slot, slot_bytes;
};

GlyphPlace place_of(int code, const std::vector<uint8_t>& file) {
    const size_t slot_bytes = size_t{static_cast<uint8_t>(file.at(0) & 0x7F)} * file.at(1);
    const size_t i = static_cast<size_t>(code - 32);
    return {2 + i, 2 + 96 + i, 2 + 192 + i * slot_bytes, slot_bytes};
}

}  // namespace

TEST_F(ZoomTest, KerningAddsBlankColumnsToTheInkWidth) {
    write_input({.glyphs = {letter_a, bar}});
    struct Case {
        std::vector<std::string> kerning;  // no argument means 1
        int kerning_value;
    };
    const Case cases[] = {{{}, 1}, {{"3"}, 3}, {{"64"}, 64}};
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"100"};
        arguments.insert(arguments.end(), c.kerning.begin(), c.kerning.end());
        // Widths stop at the cell's 64 columns, however large the kerning.
        const auto width_of = [&](int ink_width) {
            return std::min(ink_width + c.kerning_value - 1, 64);
        };
        const FontPicture expected = scaled_font(
            {widened(letter_a, width_of(3)), widened(bar_measured, width_of(7))}, width_of(1));
        EXPECT_EQ(scaled(arguments), font_file_bytes(expected)) << c.kerning_value;
        EXPECT_EQ(last_warning, "");
    }
}

TEST_F(ZoomTest, HalfSizeKeepsEverySecondPixelFromTheBottomLeft) {
    // Cell rows 42..46: the even ones, 42, 44 and 46, are kept, and the
    // even columns.
    const GlyphPicture pattern{'p', {"#.#..#", "######", "..#.#.", "######", "#...#."}};
    const GlyphPicture block{'A', {"####", "####", "####", "####"}};
    write_input({.glyphs = {block, pattern}});
    const FontPicture expected = scaled_font({{'A', {"##", "##"}}, {'p', {"##.", ".##", "#.#"}}});
    EXPECT_EQ(scaled({"50"}), font_file_bytes(expected));
}

TEST_F(ZoomTest, DoubleSizeKeepsTheBottomLeftQuarterOfTheCell) {
    // Cell columns 0..31 and rows 24..47 come back doubled. Glyph 'x'
    // reaches past them to the right and at the top; all of glyph 'y' lies
    // right of them.
    GlyphPicture x = blank_glyph('x', 33, 24);  // cell rows 23..46
    ink(x, 0, 23);                              // cell (0, 46)
    ink(x, 30, 1);                              // cell (30, 24)
    ink(x, 32, 23);                             // cell (32, 46): lost
    ink(x, 0, 0);                               // cell (0, 23): lost
    GlyphPicture y = blank_glyph('y', 41, 1);
    ink(y, 40, 0);
    write_input({.glyphs = {letter_a, x, y}});

    // The doubled cell row 47, empty, ends every glyph on row 46.
    GlyphPicture x_scaled = blank_glyph('x', 62, 47);
    for (int row : {0, 1})
        for (int column : {60, 61}) ink(x_scaled, column, row);
    for (int row : {44, 45})
        for (int column : {0, 1}) ink(x_scaled, column, row);
    GlyphPicture a_scaled = blank_glyph('A', 6, 7);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            if (row / 2 != 1 || column / 2 != 1) ink(a_scaled, column, row);
    EXPECT_EQ(scaled({"200"}), font_file_bytes(scaled_font({a_scaled, x_scaled})));
    EXPECT_EQ(last_warning,
              "Warning: 2 glyphs were clipped to the 64 x 48 cell; try a smaller factor.\n");
}

TEST_F(ZoomTest, OneAndAHalfSizeCopiesBackColumns0To63AndRows24To71) {
    // Scaled to 96 x 72, columns 0..63 show cell columns 0..42 and rows
    // 24..71 show cell rows 16..47. Glyph 'e' has ink on those edges only;
    // glyph 'c' also has ink just beyond them.
    GlyphPicture edges = blank_glyph('e', 43, 31);  // cell rows 16..46
    ink(edges, 0, 30);
    ink(edges, 42, 30);
    ink(edges, 0, 0);
    GlyphPicture clipped = blank_glyph('c', 44, 32);  // cell rows 15..46
    ink(clipped, 0, 31);
    ink(clipped, 41, 31);
    ink(clipped, 43, 31);  // cell column 43: lost
    ink(clipped, 0, 1);
    ink(clipped, 0, 0);  // cell row 15: lost
    write_input({.glyphs = {letter_a, clipped, edges}});

    // Cell row 46 takes a copy of the empty row 47; cell column 42 lands on
    // the last column, 63, which is not measured, so 'e' is 1 wide.
    GlyphPicture edges_scaled = blank_glyph('e', 1, 47);
    ink(edges_scaled, 0, 0);
    ink(edges_scaled, 0, 45);
    GlyphPicture clipped_scaled = blank_glyph('c', 63, 47);
    ink(clipped_scaled, 0, 0);
    for (int column : {0, 61, 62}) ink(clipped_scaled, column, 45);
    // A's columns 0, 1, 2 become 0, 1..2, 3 and its rows 44, 45, 46 become
    // 66, 67..68, 69, which land on cell rows 42..45.
    const GlyphPicture a_scaled{'A', {"####", "#..#", "#..#", "####", "...."}};
    EXPECT_EQ(scaled({"150"}),
              font_file_bytes(scaled_font({a_scaled, clipped_scaled, edges_scaled})));
    EXPECT_EQ(last_warning,
              "Warning: 1 glyph was clipped to the 64 x 48 cell; try a smaller factor.\n");
}

TEST_F(ZoomTest, SpaceIsHalfTheUnderscoreAndCode127IsOneBlankPixel) {
    write_input({.glyphs = {letter_a, {'_', {"#########"}}, {127, {"###", "###"}}}});
    const std::vector<uint8_t> file = scaled({"100"});
    const GlyphPlace space = place_of(' ', file), underscore = place_of('_', file),
                     rubout = place_of(127, file);
    EXPECT_EQ(file.at(underscore.width), 9);
    EXPECT_EQ(file.at(space.width), 4);
    EXPECT_EQ(file.at(space.height), 1);
    EXPECT_EQ(file.at(rubout.width), 1);
    EXPECT_EQ(file.at(rubout.height), 1);
    for (size_t i = 0; i < rubout.slot_bytes; ++i) EXPECT_EQ(file.at(rubout.slot + i), 0) << i;
}

TEST_F(ZoomTest, SaysWhenCode127OrATallSpaceLosesInk) {
    const struct {
        std::vector<GlyphPicture> glyphs;
        std::string warning;
    } cases[] = {
        {{letter_a, {127, {"...", "..."}}, {' ', {"#.."}}}, ""},
        {{letter_a, {127, {"...", ".#."}}},
         "Warning: code 127 held a glyph with ink, which the font library never draws; it is "
         "written blank.\n"},
        {{letter_a, {' ', {"#..", "...", "..#"}}},
         "Warning: code 32 held ink on 2 rows; the space is written one row high.\n"},
    };
    for (const auto& c : cases) {
        write_input({.glyphs = c.glyphs});
        scaled({"100"});
        EXPECT_EQ(last_warning, c.warning);
    }
}

TEST_F(ZoomTest, FullSetKeepsItsHeaderBitAndBlockOrder) {
    // One glyph in each block, each of its own shape.
    const std::vector<GlyphPicture> glyphs = {
        {0, {"#"}}, letter_a, {130, {"##", "#."}}, {255, {"#.#", ".#.", "#.#", "###"}}};
    write_input({.full_set = true, .glyphs = glyphs});
    const std::vector<uint8_t> file = scaled({"100"});
    EXPECT_EQ(file.at(0), 0x81);
    EXPECT_EQ(file, font_file_bytes(scaled_font(glyphs, 1, true)));
}

TEST_F(ZoomTest, InkOnTheCellsLastColumnIsExtractedOnlyFromWideGlyphs) {
    // Column 63 is never measured: 'v' is 1 wide and keeps 8 columns, 'w'
    // is 63 wide and keeps all 64.
    GlyphPicture narrow = blank_glyph('v', 64, 1);
    ink(narrow, 0, 0);
    ink(narrow, 63, 0);
    GlyphPicture wide = blank_glyph('w', 64, 1);
    ink(wide, 62, 0);
    ink(wide, 63, 0);
    write_input({.glyphs = {letter_a, narrow, wide}});
    const std::vector<uint8_t> file = scaled({"100"});
    const GlyphPlace v = place_of('v', file), w = place_of('w', file);
    EXPECT_EQ(file.at(v.width), 1);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + v.slot, file.begin() + v.slot + 8),
              (std::vector<uint8_t>{0x80, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(file.at(w.width), 63);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + w.slot, file.begin() + w.slot + 8),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x03}));
}
