/*
 * Draws into the simulated display memory, renders it with pc_render_screen and compares single
 * pixels of the RGB image. The tests cover the planar mode with its colour path and view
 * registers, text cells, and modes that give an empty image. Expected colours are final 8-bit
 * values, after palette and DAC.
 */
#include <gtest/gtest.h>

#include <array>

#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/screen.h"
#include "testing/planar_pixel.h"

namespace {

using Rgb = std::array<int, 3>;

// No bounds check: x and y must lie inside the image, so tests look at its size first where it
// matters.
Rgb pixel(const ScreenImage& image, int x, int y) {
    size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

PlanarPixelRef page_pixel(int bytes_per_line, int x, int y) {
    return planar_at(static_cast<uint32_t>((y * bytes_per_line + x / 8) * 8 + x % 8));
}

class ScreenRenderTest : public ::testing::Test {
   protected:
    void SetUp() override { pc_reset(); }
};

}  // namespace

TEST_F(ScreenRenderTest, PlanarPixelsPassTheAttributePaletteAndTheDac) {
    bios_set_video_mode(18);
    const uint8_t dac[] = {21, 42, 63};
    // DAC levels have 6 bits: 21, 42 and 63 of 63 come out as 85, 170 and 255. Index 9 reaches
    // them through palette entry 20.
    vga_load_dac(20, dac, 1);
    vga_set_attribute_palette(9, 20);
    page_pixel(80, 0, 0) = 9;
    page_pixel(80, 639, 479) = 9;

    ScreenImage image = pc_render_screen();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    ASSERT_EQ(image.rgb.size(), 640u * 480 * 3);
    EXPECT_EQ(pixel(image, 0, 0), (Rgb{85, 170, 255}));
    EXPECT_EQ(pixel(image, 639, 479), (Rgb{85, 170, 255}));
    EXPECT_EQ(pixel(image, 1, 0), (Rgb{0, 0, 0}));
}

TEST_F(ScreenRenderTest, ViewFollowsDisplayStartLineWidthAndPanning) {
    struct View {
        uint16_t start;
        uint8_t panning;
        int page_x, page_y;  // the page pixel shown at the top-left corner
    };
    const View views[] = {{8, 0, 64, 0}, {184, 3, 67, 2}, {0, 0, 0, 0}};
    for (const View& view : views) {
        SCOPED_TRACE(view.start);
        bios_set_video_mode(18);
        vga_set_offset(44);  // 88 bytes per line: a page 704 pixels wide
        vga_set_display_start(view.start);
        vga_set_panning(view.panning);
        page_pixel(88, view.page_x, view.page_y) = 12;
        // The marks sit at the right edge of the second row and in the last row, where a wrong
        // line width would show.
        page_pixel(88, view.page_x + 639, view.page_y + 1) = 10;
        page_pixel(88, view.page_x + 1, view.page_y + 479) = 14;

        ScreenImage image = pc_render_screen();
        // The power-on palette of the 16-colour modes.
        EXPECT_EQ(pixel(image, 0, 0), (Rgb{255, 85, 85}));
        EXPECT_EQ(pixel(image, 639, 1), (Rgb{85, 255, 85}));
        EXPECT_EQ(pixel(image, 1, 479), (Rgb{255, 255, 85}));
    }
}

TEST_F(ScreenRenderTest, TextCellsAreDrawnWithTheCharacterFont) {
    bios_set_video_mode(3);
    uint8_t* cells = vga_text_memory().data();
    cells[(1 * 80 + 2) * 2] = 'A';
    // The high nibble is 9: masked to 3 bits while blinking it is 1, blue; otherwise it stays 9,
    // light blue.
    cells[(1 * 80 + 2) * 2 + 1] = 0x9E;  // yellow on blue, bit 7 set

    struct Case {
        bool blinking;
        Rgb paper;
    };
    // Bit 7 blinks (background stays blue) or brightens it to light blue.
    const Case cases[] = {{true, {0, 0, 170}}, {false, {85, 85, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blinking);
        adapter.blinking = c.blinking;
        ScreenImage image = pc_render_screen();
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, 400);
        int inked = 0;
        for (int dy = 0; dy < 16; ++dy) {
            for (int dx = 0; dx < 8; ++dx) {
                bool ink = rom_font_8x16['A' * 16 + dy] & (0x80 >> dx);
                inked += ink;
                // Column 2 and row 1 put the cell's corner at x = 2 * 8 and y = 1 * 16.
                EXPECT_EQ(pixel(image, 16 + dx, 16 + dy), (ink ? Rgb{255, 255, 85} : c.paper));
            }
        }
        // Guards against an empty glyph, with which the loop would compare background only.
        EXPECT_GT(inked, 10);
        // A blank cell: light grey on black shows only black.
        EXPECT_EQ(pixel(image, 0, 0), (Rgb{0, 0, 0}));
    }
}

TEST_F(ScreenRenderTest, ModesWithoutAModelShowNothing) {
    for (uint8_t mode : {uint8_t{4}, uint8_t{19}}) {
        bios_set_video_mode(mode);
        ScreenImage image = pc_render_screen();
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgb.empty());
    }
}
