/*
 * Checks text printed in the adapter's font on the mode 18 page and as character cells in mode 3.
 * Each print starts at the BIOS text cursor, so tests place that with gfx_text_cursor first. On
 * the page, the expected pixels are built from the font bitmaps by font_ink and sorted to match
 * painted(); afterwards the tests check where the text cursor ended up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/page_test.h"
#include "pc/bios.h"

namespace {

const uint8_t* bytes_of(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

// The pixels the character font inks for text whose first character's top
// left pixel is (x, top), in page memory order.
std::vector<Pixel> font_ink(const char* text, int x, int top) {
    std::vector<Pixel> ink;
    // Pixels come out one character after another, so a text of several characters must go through
    // in_memory_order before it is compared with painted().
    for (size_t i = 0; text[i]; ++i)
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                if (rom_font_8x16[static_cast<uint8_t>(text[i]) * 16 + dy] & (0x80 >> dx))
                    ink.push_back({x + 8 * static_cast<int>(i) + dx, top + dy});
    return ink;
}

std::vector<Pixel> in_memory_order(std::vector<Pixel> pixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

// Reads the first cursor word, which belongs to display page 0: row in the high byte, column in
// the low one.
uint16_t active_cursor_word() { return bda_read16(bda_cursors); }

void print(const char* text) {
    gfx_print_rom(bytes_of(text), static_cast<int16_t>(std::strlen(text)));
}

class RomTextTest : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        gfx_enter_mode(18);
    }
};

}  // namespace

TEST_F(RomTextTest, StatusTextLandsOnItsTextRowAndLeavesTheGraphicsCursor) {
    gfx_select_color(9);
    gfx_cursor_to(7, 11);
    gfx_text_cursor(29, 63);
    print("Press any key...");

    // Column 63 * 8 = 504 and row 29 * 16 = 464. The 16 characters end at pixel 504 + 128 - 1 =
    // 631 and leave the cursor at column 79, short of a wrap.
    EXPECT_EQ(painted(), in_memory_order(font_ink("Press any key...", 504, 464)));
    for (const Pixel& p : painted()) {
        EXPECT_EQ(page_pixel(p.x, p.y), 9);
        EXPECT_GE(p.x, 504);
        EXPECT_LE(p.x, 631);
    }
    EXPECT_EQ(active_cursor_word(), 29 << 8 | 79);
    EXPECT_EQ(graphics_state.cursor_x, 7);
    EXPECT_EQ(graphics_state.cursor_y, 11);
}

TEST_F(RomTextTest, NothingToPrintLeavesPageAndCursor) {
    gfx_select_color(9);
    gfx_text_cursor(3, 4);
    gfx_print_rom(bytes_of("ignored"), 0);
    gfx_print_rom(bytes_of("ignored"), -1);
    EXPECT_TRUE(painted().empty());
    EXPECT_EQ(active_cursor_word(), 3 << 8 | 4);
}

TEST_F(RomTextTest, TextWrapsToTheNextRowAtTheLastColumn) {
    gfx_select_color(15);
    gfx_text_cursor(5, 78);
    print("ABCD");
    // A and B take columns 78 and 79, from x 624. C and D continue at column 0 of row 6, whose top
    // is y 96.
    std::vector<Pixel> expected = font_ink("AB", 624, 80);
    std::vector<Pixel> wrapped = font_ink("CD", 0, 96);
    expected.insert(expected.end(), wrapped.begin(), wrapped.end());
    EXPECT_EQ(painted(), in_memory_order(expected));
    EXPECT_EQ(active_cursor_word(), 6 << 8 | 2);
}

TEST_F(RomTextTest, TextHasNoBackgroundOfItsOwn) {
    gfx_select_color(15);
    gfx_fill_box(500, 639, 460, 479);
    gfx_select_color(9);
    gfx_text_cursor(29, 63);
    print("Scaling...");
    std::vector<Pixel> ink = font_ink("Scaling...", 504, 464);
    for (const Pixel& p : box(500, 639, 460, 479)) {
        // Under the text, clear font bits must keep the box's colour 15.
        bool inked = std::find(ink.begin(), ink.end(), p) != ink.end();
        ASSERT_EQ(page_pixel(p.x, p.y), inked ? 9 : 15) << p.x << ", " << p.y;
    }
}

TEST_F(RomTextTest, WidenedPageKeepsEightPixelColumns) {
    gfx_widen_page(704, 480);
    gfx_select_color(9);
    gfx_text_cursor(29, 65);
    // The 22 characters run from column 65 to 86. With 80 columns they would wrap after 15, so
    // widening the page must also have raised the column count.
    print("conversion in progress");
    EXPECT_EQ(painted(), in_memory_order(font_ink("conversion in progress", 520, 464)));
    EXPECT_LE(painted().back().x, 695);
    EXPECT_EQ(active_cursor_word(), 29 << 8 | 87);
}

TEST_F(PageTest, TextModePrintFillsCellsWithTheAttributeAndMovesTheCursor) {
    gfx_enter_mode(3);
    gfx_select_color(0x1E);
    gfx_text_cursor(2, 78);
    print("wxyz");
    const uint8_t* cells = vga_text_memory().data();
    // Cells follow one another across the row end, so the last two characters fall into row 3
    // without special handling. The cursor gets there by division: 78 + 4 = 82 is one row down,
    // column 2.
    const int at[] = {2 * 80 + 78, 2 * 80 + 79, 3 * 80, 3 * 80 + 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[at[i] * 2], "wxyz"[i]);
        EXPECT_EQ(cells[at[i] * 2 + 1], 0x1E);
    }
    EXPECT_EQ(cells[(3 * 80 + 2) * 2], ' ');
    uint8_t row = 0, column = 0;
    bios_read_cursor(0, &row, &column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
}

TEST_F(PageTest, TextPositionsBecomePageCoordinates) {
    struct Case {
        // A widen_to of 0 leaves the page at its normal width.
        int16_t mode, widen_to;
        int16_t column, x, row, y;
    };
    // Row 30 gives 480, one past the last pixel row; stamped_print_rom relies on this when it
    // takes the top of the next row minus 1 as the bottom of row 29.
    const Case cases[] = {
        {18, 0, 63, 504, 29, 464},
        {18, 704, 65, 520, 30, 480},
        {3, 0, 63, 63, 29, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gfx_enter_mode(c.mode);
        if (c.widen_to) gfx_widen_page(c.widen_to, 480);
        EXPECT_EQ(gfx_column_to_x(c.column), c.x);
        EXPECT_EQ(gfx_row_to_y(c.row), c.y);
    }
}
