/*
 * Checks how video modes are probed, read back and entered. The probe cases reset the machine to
 * one kind of display and compare the 1 or 0 that comes back, so they depend on the adapter and on
 * free memory rather than on the current mode. The remaining tests enter modes and then compare
 * graphics_state, page_origins and the adapter's registers with the values the mode table and
 * palettes should produce. Several first leave marks in the page, palette or cursor, so that a
 * step wrongly skipped or wrongly taken shows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/gfx.h"
#include "graphics/page_test.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/machine.h"

namespace {

struct ProbeCase {
    DisplayKind kind;
    int16_t mode;
    // Signed like the argument of gfx_probe_mode, which reads it as unsigned: -1 becomes 65535 and
    // fails the limit of 64.
    int16_t pages;
    int16_t available;
};

// Field by field: printed as raw bytes, the padding would be read uninitialised.
void PrintTo(const ProbeCase& c, std::ostream* out) {
    *out << "display " << static_cast<int>(c.kind) << ", mode " << c.mode << ", " << c.pages
         << " pages";
}

class ModeProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ModeProbe, AnswersByDisplayAndPageCount) {
    const ProbeCase& c = GetParam();
    // The display must be in place before the probe, which classifies the adapter afresh on each
    // call.
    pc_reset(c.kind);
    gfx_reset_state();
    EXPECT_EQ(gfx_probe_mode(c.mode, c.pages), c.available);
}

using K = DisplayKind;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ModeProbe,
    ::testing::Values(
        // Mode 18: one page at most, VGA with an analog colour display only.
        ProbeCase{K::vga_colour, 18, 0, 1}, ProbeCase{K::vga_colour, 18, 1, 1},
        ProbeCase{K::vga_colour, 18, 2, 0}, ProbeCase{K::vga_colour, 18, -1, 0},
        ProbeCase{K::vga_mono, 18, 0, 0}, ProbeCase{K::mcga, 18, 0, 0},
        ProbeCase{K::ega, 18, 0, 0}, ProbeCase{K::none, 18, 0, 0},
        // Numbers out of range, unsupported and extended modes.
        ProbeCase{K::vga_colour, 38, 0, 0}, ProbeCase{K::vga_colour, -1, 0, 0},
        ProbeCase{K::vga_colour, 5, 0, 0}, ProbeCase{K::vga_colour, 24, 0, 0},
        // Colour text: a colour display code or a colour EGA.
        ProbeCase{K::vga_colour, 3, 4, 1}, ProbeCase{K::vga_colour, 3, 5, 0},
        ProbeCase{K::vga_colour, 1, 8, 1}, ProbeCase{K::mcga, 3, 0, 1},
        ProbeCase{K::ega, 3, 0, 1}, ProbeCase{K::vga_mono, 3, 0, 0},
        ProbeCase{K::none, 3, 0, 0},
        // Monochrome text: a monochrome display.
        ProbeCase{K::vga_mono, 7, 1, 1}, ProbeCase{K::vga_colour, 7, 0, 0},
        // EGA planar modes by class and memory (256 KB here).
        ProbeCase{K::vga_colour, 13, 8, 1}, ProbeCase{K::vga_colour, 13, 9, 0},
        ProbeCase{K::vga_colour, 14, 4, 1}, ProbeCase{K::vga_colour, 14, 5, 0},
        ProbeCase{K::vga_colour, 16, 2, 1}, ProbeCase{K::vga_colour, 16, 3, 0},
        ProbeCase{K::ega, 16, 2, 1}, ProbeCase{K::vga_colour, 15, 0, 0},
        ProbeCase{K::vga_mono, 15, 2, 1}, ProbeCase{K::vga_mono, 15, 3, 0},
        ProbeCase{K::mcga, 13, 0, 0},
        // Modes 17, 19 and the unchained modes by display code.
        ProbeCase{K::vga_mono, 17, 1, 1}, ProbeCase{K::mcga, 17, 1, 1},
        ProbeCase{K::ega, 17, 0, 0}, ProbeCase{K::vga_colour, 17, 2, 0},
        ProbeCase{K::mcga, 19, 3, 1}, ProbeCase{K::vga_mono, 19, 0, 0},
        ProbeCase{K::vga_colour, 20, 4, 1}, ProbeCase{K::vga_colour, 20, 5, 0},
        ProbeCase{K::vga_colour, 22, 3, 1}, ProbeCase{K::vga_colour, 23, 2, 0},
        ProbeCase{K::mcga, 21, 0, 0}));
// clang-format on

// The pages after the first of modes 7 and 19 must fit into free memory.
TEST(ModeProbeMemory, ExtraPagesMustFitIntoTheLargestFreeBlock) {
    pc_reset(DisplayKind::vga_mono);
    // 256 paragraphs are 4096 bytes, exactly one extra page of mode 7. Two pages need (2 - 1) *
    // 4096 bytes and fit; three need 8192 and do not.
    pc_set_free_paragraphs(4096 / 16);
    EXPECT_EQ(gfx_probe_mode(7, 2), 1);
    EXPECT_EQ(gfx_probe_mode(7, 3), 0);
    pc_reset(DisplayKind::vga_colour);
    // 3999 paragraphs are 63984 bytes, 16 short of a second page of mode 19. A single page passes
    // whatever memory is free, since the first page takes none of it.
    pc_set_free_paragraphs(64000 / 16 - 1);
    EXPECT_EQ(gfx_probe_mode(19, 1), 1);
    EXPECT_EQ(gfx_probe_mode(19, 2), 0);
}

using ModeQuery = PageTest;

TEST_F(ModeQuery, DropsBit7AndReportsUnknownModesUnchanged) {
    for (auto [bios_byte, expected] : {std::pair{0x92, 18}, {0x03, 3}, {0x13, 19}, {0x45, 0x45}}) {
        // Writes the mode byte without a mode switch. 0x92 is 0x12 with bit 7 set, hence 18; 0x13
        // is 19, the one value for which the query goes on to read adapter registers.
        bda_write8(bda_video_mode, static_cast<uint8_t>(bios_byte));
        EXPECT_EQ(gfx_query_mode(), expected) << "BIOS mode byte " << bios_byte;
    }
}

// The BIOS reports 19 for all four, so the registers decide. Mode 23 has vertical total 0Dh, which
// gives 22, and scan-line bit 0 clear, which adds one. The sequence also needs each entry to
// restore mode 19's registers first: the bit cleared for 21 would otherwise make 22 read back as
// 23.
TEST_F(ModeQuery, TellsTheUnchainedModesApartByTheirTiming) {
    for (int16_t mode = 20; mode <= 23; ++mode) {
        gfx_enter_mode(mode);
        EXPECT_EQ(bios_get_video_mode(), 19);
        EXPECT_EQ(gfx_query_mode(), mode);
    }
}

using ModeEnter = PageTest;

TEST_F(ModeEnter, Mode18ClearsThePageAndResetsTheState) {
    // A nonzero fill makes the clearing visible. For mode 18 it comes from the BIOS mode set;
    // gfx_enter_mode itself clears memory just for modes 20 to 23.
    std::fill(display_memory.planar.begin(), display_memory.planar.end(), uint8_t{5});
    graphics_state.cursor_x = 7;
    graphics_state.current_color = 3;
    EXPECT_EQ(gfx_enter_mode(18), 0);

    EXPECT_TRUE(std::all_of(display_memory.planar.begin(), display_memory.planar.end(),
                            [](uint8_t p) { return p == 0; }));
    const GraphicsState& s = graphics_state;
    EXPECT_EQ(bios_get_video_mode(), 18);
    EXPECT_EQ(s.current_mode, 18);
    EXPECT_EQ(s.geometry.mode_index, 36);
    EXPECT_EQ(s.cursor_x, 0);
    EXPECT_EQ(s.cursor_y, 0);
    EXPECT_EQ(s.current_color, 0);
    EXPECT_EQ(s.geometry.clip_min_x, 0);
    // Clip limits are inclusive, so they are one less than the page size.
    EXPECT_EQ(s.geometry.clip_max_x, 639);
    EXPECT_EQ(s.geometry.clip_min_y, 0);
    EXPECT_EQ(s.geometry.clip_max_y, 479);
    EXPECT_EQ(s.geometry.page_width, 640);
    EXPECT_EQ(s.geometry.page_height, 480);
    EXPECT_EQ(s.bytes_per_line, 80);
    EXPECT_EQ(s.page_bytes, 38400);
    EXPECT_EQ(s.geometry.bits_per_pixel, 4);
    // The table's page count, although gfx_probe_mode grants mode 18 no more than one page.
    EXPECT_EQ(s.page_count, 2);
    EXPECT_EQ(s.geometry.text_columns, 80);
    EXPECT_EQ(s.geometry.text_rows, 30);
    EXPECT_EQ(s.retrace_wait, 1);
    EXPECT_EQ(s.visual_page, 0);
    EXPECT_EQ(s.page_origin, 0xA000);
    EXPECT_EQ(s.graphics_font, bios_graphics_font());
    EXPECT_EQ(page_origins[0], 0xA000);
    // Origins are segments, counted in 16-byte units: 38400 / 16 is 0x960, so page 1 starts at
    // 0xA960.
    EXPECT_EQ(page_origins[1], 0xA000 + 38400 / 16);
    // Entries past the mode's page count fall back to the first page.
    EXPECT_EQ(page_origins[2], 0xA000);
    // With 4 bits per pixel the masks wrap at 16: 17 % 16 is 1.
    EXPECT_EQ(colour_masks[17], 1);

    EXPECT_EQ(adapter.dac[9].red, 21);
    EXPECT_EQ(adapter.dac[9].green, 21);
    EXPECT_EQ(adapter.dac[9].blue, 63);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(adapter.attribute_palette[i], i);
    EXPECT_FALSE(adapter.blinking);
}

TEST_F(ModeEnter, Mode3IsTextWithTheBiosPalette) {
    // Mode 18 sets attribute register 6 to 6, so the last check below shows that entering text
    // brings back the BIOS value.
    gfx_enter_mode(18);
    gfx_enter_mode(3);
    const GraphicsState& s = graphics_state;
    EXPECT_EQ(bios_get_video_mode(), 3);
    EXPECT_EQ(s.current_mode, 3);
    EXPECT_EQ(s.geometry.bits_per_pixel, 0);
    EXPECT_EQ(s.geometry.page_width, 80);
    EXPECT_EQ(s.geometry.page_height, 25);
    EXPECT_EQ(s.geometry.clip_max_x, 79);
    EXPECT_EQ(s.geometry.clip_max_y, 24);
    EXPECT_EQ(s.page_origin, 0xB800);
    EXPECT_EQ(page_origins[3], 0xB800 + 3 * 4096 / 16);
    EXPECT_EQ(adapter.attribute_palette[6], 20);  // the BIOS default, not 6
}

TEST_F(ModeEnter, NegativeArgumentAdoptsTheModeWithoutSwitching) {
    gfx_enter_mode(18);
    gfx_select_color(12);
    gfx_cursor_to(4, 4);
    gfx_fill_box(1, 1, 2, 2);
    // A colour that standard_palette does not hold, to reveal a palette reload.
    adapter.dac[9] = {1, 2, 3};
    bda_write8(bda_active_page, 1);

    EXPECT_EQ(gfx_enter_mode(-1), 0);
    EXPECT_EQ(page_pixel(1, 2), 12);
    EXPECT_EQ(adapter.dac[9].red, 1);
    EXPECT_EQ(graphics_state.current_mode, 18);
    EXPECT_EQ(graphics_state.visual_page, 1);
    // Adopting keeps the picture and palette but still resets the drawing state.
    EXPECT_EQ(graphics_state.current_color, 0);
    EXPECT_EQ(graphics_state.cursor_x, 0);
    EXPECT_EQ(graphics_state.geometry.clip_max_x, 639);
}

TEST_F(ModeEnter, ModeAbove37OnlySetsTheBiosMode) {
    gfx_enter_mode(18);
    gfx_cursor_to(3, 3);
    // Numbers above 37 return before any library state is touched, so the library still describes
    // mode 18.
    gfx_enter_mode(40);
    EXPECT_EQ(bios_get_video_mode(), 40);
    EXPECT_EQ(graphics_state.current_mode, 18);
    EXPECT_EQ(graphics_state.geometry.mode_index, 36);
    EXPECT_EQ(graphics_state.cursor_x, 3);
}

TEST_F(ModeEnter, UnsupportedModeIsRecordedAndDrawsNothing) {
    gfx_enter_mode(18);
    gfx_select_color(15);
    gfx_fill_box(0, 0, 0, 0);
    // Returns 0 just as a successful entry does; the result does not tell them apart.
    EXPECT_EQ(gfx_enter_mode(5), 0);
    EXPECT_EQ(bios_get_video_mode(), 18);
    EXPECT_EQ(graphics_state.current_mode, 5);
    EXPECT_EQ(graphics_state.geometry.mode_index, 10);
    gfx_fill_box(0, 9, 0, 0);
    EXPECT_EQ(gfx_pixel_at(0, 0), 0);  // no bodies for mode 5
    EXPECT_EQ(painted(), box(0, 0, 0, 0));
}

TEST_F(ModeEnter, RefusedWhileABufferIsSelected) {
    gfx_enter_mode(18);
    gfx_select_color(15);
    gfx_fill_box(0, 0, 0, 0);
    // Zero already counts as a selected buffer; a negative value means none.
    graphics_state.selected_buffer = 0;
    // Re-entering the same mode would clear the pixel and reset the colour if it were not refused.
    gfx_enter_mode(18);
    gfx_enter_mode(3);
    EXPECT_EQ(bios_get_video_mode(), 18);
    EXPECT_EQ(graphics_state.current_mode, 18);
    EXPECT_EQ(graphics_state.current_color, 15);
    EXPECT_EQ(painted(), box(0, 0, 0, 0));
}

TEST_F(ModeEnter, Mode17HasTwoColours) {
    gfx_enter_mode(17);
    EXPECT_EQ(adapter.dac[1].red, 63);
    // Each register takes the lowest bit of its number, so even ones show colour 0 and odd ones
    // colour 1.
    EXPECT_EQ(adapter.attribute_palette[2], 0);
    EXPECT_EQ(adapter.attribute_palette[3], 1);
    gfx_select_color(3);
    // One bit per pixel leaves two colours, and 3 % 2 is 1.
    EXPECT_EQ(graphics_state.current_color, 1);
}

TEST_F(ModeEnter, The256ColourModesLoadBlackAndWhiteAtTheTop) {
    gfx_enter_mode(19);
    for (int entry = 248; entry < 256; ++entry)
        EXPECT_EQ(adapter.dac[entry].green, entry % 2 ? 63 : 0) << "entry " << entry;
    EXPECT_EQ(graphics_state.page_bytes, 64000);
}

}  // namespace
