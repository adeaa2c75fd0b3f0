/*
 * Drives the BIOS video services and checks what they leave in the data area, the adapter and
 * display memory. Each test starts from pc_reset, sets one or more modes, then reads the result
 * back through bda_read8, bda_read16 or the memory itself. The memory tests depend on the order of
 * mode sets, because a clear can be owed by one call and carried out by a later one.
 */
#include "pc/bios.h"

#include <gtest/gtest.h>

#include <array>

#include "pc/adapter.h"
#include "pc/machine.h"

namespace {

class BiosTest : public ::testing::Test {
   protected:
    void SetUp() override { pc_reset(); }
};

// Marks both ends of planar memory, so that a clear which misses the first or the last byte shows
// up.
void dirty_display_memory() {
    display_memory.planar[0] = 9;
    display_memory.planar[display_memory.planar.size() - 1] = 15;
    vga_text_memory()[0] = 'A';
    vga_text_memory()[1] = 0x1E;
}

}  // namespace

TEST_F(BiosTest, ModeSetClearsDisplayMemory) {
    // A graphics mode set leaves planar_memory_untouched false. Without this call the second set
    // could skip its fill and leave the marks standing.
    bios_set_video_mode(18);
    dirty_display_memory();
    bios_set_video_mode(18);
    EXPECT_EQ(display_memory.planar[0], 0);
    EXPECT_EQ(display_memory.planar[display_memory.planar.size() - 1], 0);
    EXPECT_EQ(vga_text_memory()[0], 0x20);
    EXPECT_EQ(vga_text_memory()[1], 0x07);
}

TEST_F(BiosTest, ModeSetWithBit7KeepsDisplayMemoryAndReportsTheBit) {
    bios_set_video_mode(18);
    dirty_display_memory();
    // 0x92 is mode 18 (0x12) with bit 7 set. The graphics mode before it left no planar clear
    // owed, so nothing is filled.
    bios_set_video_mode(0x92);
    EXPECT_EQ(display_memory.planar[0], 9);
    EXPECT_EQ(display_memory.planar[display_memory.planar.size() - 1], 15);
    EXPECT_EQ(vga_text_memory()[0], 'A');
    EXPECT_EQ(bios_get_video_mode(), 0x92);
}

// A text mode puts off its clear of planar memory, which it neither shows
// nor reads, until the next graphics mode: one that keeps memory (bit 7)
// still finds it cleared.
TEST_F(BiosTest, ATextModeClearsPlanarMemoryForTheNextGraphicsMode) {
    bios_set_video_mode(18);
    dirty_display_memory();
    // Mode 3 only notes the clear as owed; 0x92 then carries it out although its own bit 7 asks to
    // keep memory.
    bios_set_video_mode(3);
    bios_set_video_mode(0x92);
    EXPECT_EQ(display_memory.planar[0], 0);
    EXPECT_EQ(display_memory.planar[display_memory.planar.size() - 1], 0);
    dirty_display_memory();
    // With bit 7 set, mode 3 owes no clear, so the marks last through text mode and back.
    bios_set_video_mode(0x83);
    bios_set_video_mode(0x92);
    EXPECT_EQ(display_memory.planar[0], 9);
}

// The blanks a mode set leaves are written before anything else: a page
// cleared on another attribute gets it, and the rest of text memory its
// blanks on 07h.
TEST_F(BiosTest, TextPageClearedOnAnotherAttributeAfterAModeSet) {
    bios_set_video_mode(3);
    vga_text_memory()[5000] = 'A';
    bios_set_video_mode(3);
    bios_clear_text_page(0x1E);
    const std::array<uint8_t, text_memory_bytes>& text = vga_text_memory();
    EXPECT_EQ(text[0], 0x20);
    EXPECT_EQ(text[1], 0x1E);
    // The page is 80 x 25 cells of 2 bytes, 4000 in all: 3999 is its last attribute and 4001 the
    // first one beyond it.
    EXPECT_EQ(text[3999], 0x1E);
    EXPECT_EQ(text[4001], 0x07);
    EXPECT_EQ(text[5000], 0x20);
}

TEST_F(BiosTest, ModeSetWritesTheDataAreaAndResetsTheView) {
    struct Case {
        uint8_t mode;
        uint8_t columns, rows_less_one;
        uint16_t page_size, crt_port;
        uint8_t offset_words;
    };
    const Case cases[] = {
        {3, 80, 24, 4096, 0x3D4, 40},
        {7, 80, 24, 4096, 0x3B4, 40},
        {13, 40, 24, 8192, 0x3D4, 20},
        {18, 80, 29, 38400, 0x3D4, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Page 3's cursor word and the view start out nonzero, so the zeros expected below can
        // only come from the mode set.
        bda_write16(bda_cursors + 6, 0x1234);
        bda_write16(bda_page_start, 88);
        adapter.display_start = 8;
        adapter.panning = 3;
        bios_set_video_mode(c.mode);
        EXPECT_EQ(bda_read8(bda_video_mode), c.mode);
        EXPECT_EQ(bda_read8(bda_text_columns), c.columns);
        EXPECT_EQ(bda_read8(bda_text_rows_less_one), c.rows_less_one);
        EXPECT_EQ(bda_read16(bda_page_size), c.page_size);
        EXPECT_EQ(bda_read16(bda_crt_port), c.crt_port);
        EXPECT_EQ(bda_read16(bda_char_height), 16);
        EXPECT_EQ(bda_read16(bda_page_start), 0);
        EXPECT_EQ(bda_read16(bda_cursors + 6), 0);
        EXPECT_EQ(bda_read8(bda_active_page), 0);
        EXPECT_EQ(adapter.crt_offset, c.offset_words);
        EXPECT_EQ(adapter.display_start, 0);
        EXPECT_EQ(adapter.panning, 0);
    }
}

TEST_F(BiosTest, CursorOfEachPageLivesInItsDataWord) {
    bios_set_cursor(2, 5, 7);
    EXPECT_EQ(bda_read16(bda_cursors + 4), 0x0507);
    EXPECT_EQ(bda_read16(bda_cursors), 0);

    // Page 7's word lies 2 * 7 = 14 bytes in; 0x1D is row 29 and 0x4F column 79.
    bda_write16(bda_cursors + 14, 0x1D4F);
    uint8_t row = 0, column = 0;
    bios_read_cursor(7, &row, &column);
    EXPECT_EQ(row, 29);
    EXPECT_EQ(column, 79);
    bios_read_cursor(2, &row, &column);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 7);
}
