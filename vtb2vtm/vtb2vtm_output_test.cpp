// What a successful run writes: every glyph in the common width, centred,
// with the rows from its top ink row down to the baseline cell row.

#include "testing/vtb2vtm_fixture.h"

namespace {

// Offset of code c's bitmap slot in a converted font of 96 glyphs.
size_t slot_of_96(int c, int slot_bytes) {
    // Skips the 2 header bytes, 96 widths and 96 heights. With 24-byte slots 'A' (65) is at 2 +
    // 192 + 33 * 24 = 986. Valid for codes 32..127 only.
    return 2 + 192 + static_cast<size_t>((c - 32) * slot_bytes);
}

}  // namespace

// 'A' alone sets the common size of 9 x 12; the other glyphs are smaller in different ways, to
// show what is measured, what is kept and what is padding.
TEST_F(ConverterTest, NinetySixGlyphsTakeTheCommonWidthAndHeight) {
    // The last string of each picture is the glyph's bottom row, from which heights are counted.
    // Width runs from column 0 to the last ink column, so blank columns on the left count: the
    // apostrophe is 4 wide, not 2.
    const std::vector<uint8_t> file = converted(font_of({
        {'A',
         {"....#....",  // 9 x 12, two blank rows at the bottom (the baseline)
          "...#.#...", "..#...#..", ".#.....#.", "#.......#", "#########", "#.......#", "#.......#",
          "#.......#", "#.......#", ".........", "........."}},
        {'!', {"#", "#", "#", "#", "#", "#", "#", ".", "#", "#"}},  // ink 9 rows above the bottom
        {'.', {"..", "..", "..", "..", "..", "..", "..", "..", "..", "..", "##", "##"}},
        {'\'', {"..##", "....", "....", "....", "...."}},  // blank columns on the left
        {' ', {"#.#", "...", "..."}},
        {127, {"###", "###"}},
    }));
    const int slot_bytes = 24;  // 2 bytes per row x 12 rows
    ASSERT_EQ(file.size(), 2u + 96 + 96 + 96 * 24);
    // Bytes per bitmap row: 9 pixels need (9 + 7) / 8 = 2. The top bit is clear in a font of 96
    // glyphs.
    EXPECT_EQ(file[0], 0x02);
    // Rows in every slot, the height of the tallest glyph.
    EXPECT_EQ(file[1], 0x0C);
    // Codes the font does not define get the common width too, as fix_up_special_codes sets it for
    // the whole block.
    for (int i = 0; i < 96; ++i) EXPECT_EQ(file[2 + i], 9) << "width of code " << 32 + i;
    auto height = [&](int c) { return file[2 + 96 + (c - 32)]; };
    EXPECT_EQ(height('A'), 12);
    EXPECT_EQ(height('!'), 10);
    EXPECT_EQ(height('.'), 2);   // the blank rows above the ink are not kept
    EXPECT_EQ(height('\''), 5);  // those below it are
    EXPECT_EQ(height('B'), 1);   // not in the font: an empty cell
    // The space measures 3 rows on the screen, but its height is forced to 1 afterwards.
    EXPECT_EQ(height(' '), 1);
    EXPECT_EQ(height(127), 1);

    // Reads rows from the start of a slot, 2 bytes or 16 columns each. Asking for more rows than
    // the glyph's height also checks the padding below it.
    auto picture = [&](int c, int rows) {
        return slot_picture(file, slot_of_96(c, slot_bytes), rows, 2);
    };
    // As wide as the common width, so not shifted; columns 9 to 15 only fill up the second byte.
    EXPECT_EQ(picture('A', 12), (std::vector<std::string>{
                                    "....#...........",
                                    "...#.#..........",
                                    "..#...#.........",
                                    ".#.....#........",
                                    "#.......#.......",
                                    "#########.......",
                                    "#.......#.......",
                                    "#.......#.......",
                                    "#.......#.......",
                                    "#.......#.......",
                                    "................",
                                    "................",
                                }));
    // One column wide with 9 - 1 = 8 to spare, so it moves right by 4. Its 10 rows start at the
    // top of the slot, which leaves the padding at the end.
    EXPECT_EQ(picture('!', 12), (std::vector<std::string>{
                                    "....#...........",
                                    "....#...........",
                                    "....#...........",
                                    "....#...........",
                                    "....#...........",
                                    "....#...........",
                                    "....#...........",
                                    "................",
                                    "....#...........",
                                    "....#...........",
                                    "................",  // the slot's padding
                                    "................",
                                }));
    // Two columns wide: 7 spare columns, halved and rounded down, put the ink at column 3.
    EXPECT_EQ(picture('.', 3), (std::vector<std::string>{
                                   "...##...........",
                                   "...##...........",
                                   "................",
                               }));
    // Four columns wide with 5 to spare gives a shift of 2; its own two blank columns then bring
    // the ink to column 4.
    EXPECT_EQ(picture('\'', 2), (std::vector<std::string>{
                                    "....##..........",
                                    "................",
                                }));
    // The space is one row high but keeps the rows it was extracted with.
    EXPECT_EQ(picture(' ', 4), (std::vector<std::string>{
                                   "...#.#..........",
                                   "................",
                                   "................",
                                   "................",
                               }));
    // The font gave this code ink, but it is never drawn and its bitmap is stored blank.
    EXPECT_EQ(picture(127, 12), std::vector<std::string>(12, std::string(16, '.')));
    EXPECT_EQ(picture('B', 12), std::vector<std::string>(12, std::string(16, '.')));
}

// The 5-wide 'n' has 7 spare columns in a width of 12 and 6 in a width of 11. Both halve to 3, so
// one picture serves both passes; only the blank space on the right differs, 4 columns or 3.
TEST_F(ConverterTest, NarrowGlyphIsCentredWithTheOddColumnOnTheRight) {
    for (int max_width : {12, 11}) {
        SCOPED_TRACE(max_width);
        const std::vector<uint8_t> file = converted(font_of({
            {'A', {std::string(static_cast<size_t>(max_width), '#')}},
            {'n', {"#####", "#...#", "#...#"}},
        }));
        // Widths 11 and 12 both take 2 bytes per row, and 'n' is the tallest glyph with 3 rows.
        const int slot_bytes = 2 * 3;
        ASSERT_EQ(file.size(), 2u + 96 * (2 + slot_bytes));
        EXPECT_EQ(file[2 + 96 + ('n' - 32)], 3);
        EXPECT_EQ(slot_picture(file, slot_of_96('n', slot_bytes), 3, 2), (std::vector<std::string>{
                                                                             "...#####........",
                                                                             "...#...#........",
                                                                             "...#...#........",
                                                                         }));
    }
}

// Guards the interior mask in extract_cell: without it, the bottom row of 'C' would carry ink of
// 'B'. The two codes are neighbours in the same grid row, with 'B' on the left.
TEST_F(ConverterTest, WidestGlyphLeavesNoInkInItsNeighbour) {
    // A glyph filling the whole cell interior, and a narrow one in the next
    // cell whose window reaches 31 columns back into it.
    const std::vector<uint8_t> file = converted(font_of({
        {'B', std::vector<std::string>(47, std::string(63, '#'))},
        {'C', {"#"}},
    }));
    // 63 columns need 8 bytes per row, so the extraction window is 64 wide, one column more than a
    // cell's interior.
    const int slot_bytes = 8 * 47;
    ASSERT_EQ(file.size(), 2u + 96 * (2 + slot_bytes));
    EXPECT_EQ(file[0], 8);
    EXPECT_EQ(file[1], 47);
    EXPECT_EQ(file[2], 63);
    EXPECT_EQ(file[2 + 96 + ('B' - 32)], 47);
    // The 64th column of the window falls on the grid line right of 'B' and must come out blank.
    EXPECT_EQ(slot_picture(file, slot_of_96('B', slot_bytes), 47, 8),
              std::vector<std::string>(47, std::string(63, '#') + "."));
    // 'C' has 63 - 1 = 62 spare columns, so its ink lands at column 31. The second row is padding,
    // as the glyph is one row high.
    EXPECT_EQ(slot_picture(file, slot_of_96('C', slot_bytes), 2, 8),
              (std::vector<std::string>{std::string(31, '.') + "#" + std::string(32, '.'),
                                        std::string(64, '.')}));
}

// Codes 1, 65, 130 and 200 put one glyph in each block of 64, so a block written out of order or
// with a wrong size shows up.
TEST_F(ConverterTest, FullSetWritesFourBlocksInCodeOrder) {
    const std::vector<uint8_t> file = converted(font_of(
        {
            {1, {"#"}},
            {'A', {"##", "##"}},
            {130, {"###", "###", "###"}},
            {200, {"####", "####", "####", "####"}},
        },
        true));
    const int slot_bytes = 4;  // 1 byte per row x 4 rows
    // Each block has its own 64 widths and 64 heights in front of its 64 slots: 64 * 6 = 384
    // bytes.
    const size_t block_bytes = 64 * (2 + slot_bytes);
    ASSERT_EQ(file.size(), 2 + 4 * block_bytes);
    // The top bit marks a full set; the rest is 1 byte per row.
    EXPECT_EQ(file[0], 0x81);
    EXPECT_EQ(file[1], 4);
    struct Expected {
        int code;
        int height;
        std::vector<std::string> rows;
    };
    // In the common width of 4, code 1 has 3 spare columns and 'A' has 2, so both move right by 1;
    // code 130 has 1 and stays at the left. The last four codes are not in the font and measure
    // one row high.
    const Expected expected[] = {
        {1, 1, {".#......", "........", "........", "........"}},
        {'A', 2, {".##.....", ".##.....", "........", "........"}},
        {130, 3, {"###.....", "###.....", "###.....", "........"}},
        {200, 4, {"####....", "####....", "####....", "####...."}},
        {0, 1, {"........", "........", "........", "........"}},
        {' ', 1, {"........", "........", "........", "........"}},
        {127, 1, {"........", "........", "........", "........"}},
        {255, 1, {"........", "........", "........", "........"}},
    };
    for (const Expected& glyph : expected) {
        SCOPED_TRACE(glyph.code);
        // Code 200 is entry 200 % 64 = 8 of block 3, which starts at 2 + 3 * 384 = 1154; its
        // height is then at 1154 + 64 + 8 = 1226.
        const size_t block = 2 + static_cast<size_t>(glyph.code / 64) * block_bytes;
        const size_t index = static_cast<size_t>(glyph.code % 64);
        EXPECT_EQ(file[block + index], 4);
        EXPECT_EQ(file[block + 64 + index], glyph.height);
        // 128 steps over the block's widths and heights to its first slot.
        EXPECT_EQ(slot_picture(file, block + 128 + index * slot_bytes, 4, 1), glyph.rows);
    }
}

// Only the file name is upper-cased, not its directory, and arguments after the second are
// ignored.
TEST_F(ConverterTest, SuccessNamesTheUpperCasedOutput) {
    struct Case {
        std::vector<std::string> arguments;
        const char* created;
    };
    const Case cases[] = {
        {{"in.vtb", "out.vtm"}, "OUT.VTM"},
        {{"in.vtb", "sub/out.vtm"}, "sub/OUT.VTM"},
        {{"in.vtb", "out.vtm", "extra", "arguments"}, "OUT.VTM"},
    };
    write_font("in.vtb", font_of({{'A', {"#"}}}));
    std::filesystem::create_directory(directory / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        // The first and last cases write the same name, so the old file must go for the checks
        // below to prove that this run wrote one.
        std::filesystem::remove(directory / c.created);
        ProgramRun run = convert(c.arguments);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.standard_output,
                  converter_banner + "Created fixed pitch font file " + c.created + ".\n");
        EXPECT_EQ(run.standard_error, "");
        // A 1 x 1 font costs 3 bytes per code: width, height and a single bitmap byte.
        EXPECT_EQ(read_file(c.created).size(), 2u + 96 * 3);
    }
    // The last run's OUT.VTM is still there; any other name would be a leftover of a run.
    EXPECT_EQ(entries(), (std::vector<std::string>{"OUT.VTM", "in.vtb", "sub"}));
}

// Lost ink is a warning, not a failure: the status stays 0 and the success line is still printed.
TEST_F(ConverterTest, SaysOnStandardErrorWhatCode127AndATallSpaceLose) {
    write_font("in.vtb", font_of({{'A', {"#"}}, {' ', {"#", "#"}}, {127, {"#"}}}));
    ProgramRun run = convert({"in.vtb", "out.vtm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.standard_output, converter_banner + "Created fixed pitch font file OUT.VTM.\n");
    // Compared whole, so the order of the two warnings counts and nothing else may be printed.
    EXPECT_EQ(run.standard_error,
              "Warning: code 127 held a glyph with ink, which the font library never draws; it is "
              "written blank.\n"
              "Warning: code 32 held ink on 2 rows; the space is written one row high.\n");
}

// Runs on a real font instead of a drawn one, so it checks the sizes and the presence of ink, not
// exact pictures.
TEST_F(ConverterTest, ConvertsTheBundledSample) {
    ProgramRun run = convert({SAMPLE_DIR "/unifont96.vtb", "unifont.vtm"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_output;
    const std::vector<uint8_t> file = read_file("UNIFONT.VTM");
    // Glyphs up to 8 wide and 15 high: one byte per row, 15 rows.
    ASSERT_EQ(file.size(), 2u + 96 * (2 + 15));
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[1], 15);
    // The slot of 'A', at 2 + 192 + 33 * 15 = 689.
    const size_t slot_a = 2 + 192 + ('A' - 32) * 15;
    // Fewer than 15 zero bytes in the 15 rows means that at least one row has ink.
    EXPECT_NE(std::count(file.begin() + slot_a, file.begin() + slot_a + 15, 0), 15);
}
