/*
 * Checks the PNG snapshots of a mode 18 page by decoding them and comparing single pixels. A
 * snapshot is written when the page is cleared or when a screen is shown for a key wait, and the
 * first one is named screen-01.png. SetUp names the directory before any drawing, and each test
 * draws, triggers the write and then reads the file back.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "display/display.h"
#include "display/screen_png.h"
#include "graphics/page_test.h"
#include "pc/screen.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

class PageSnapshotTest : public PageTest {
   protected:
    void SetUp() override {
        PageTest::SetUp();
        display_set_snapshot_directory(directory.c_str());
        gfx_enter_mode(18);
    }

    ScreenImage snapshot(const char* name) const {
        std::vector<uint8_t> bytes = read_file_bytes(directory / name);
        ScreenImage image;
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(read_screen_png(bytes.data(), bytes.size(), &image)) << name;
        return image;
    }
};

// Three bytes a pixel, rows from the top. Nothing checks x and y, so they must lie inside the
// image.
Rgb at(const ScreenImage& image, int x, int y) {
    size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
    return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

constexpr Rgb black{0, 0, 0}, light_blue{85, 85, 255}, light_red{255, 85, 85};

}  // namespace

TEST_F(PageSnapshotTest, ClearingThePageFirstWritesWhatWasDrawn) {
    gfx_select_color(9);
    gfx_fill_box(100, 199, 50, 59);
    gfx_clear_page();
    ScreenImage image = snapshot("screen-01.png");
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(at(image, 100, 50), light_blue);
    EXPECT_EQ(at(image, 199, 59), light_blue);
    EXPECT_EQ(at(image, 99, 50), black);
    EXPECT_EQ(at(image, 200, 59), black);
    EXPECT_EQ(at(image, 100, 60), black);
}

TEST_F(PageSnapshotTest, WidenedPageIsShownFromItsViewColumn) {
    gfx_widen_page(704, 480);
    // The view is 640 wide on a page of 704, so a start at column 64 shows columns 64 to 703.
    // Column 64 lands at image x 0 and column 703 at 639, while the white box in columns 0 to 63
    // must stay out of sight.
    gfx_scroll_view(64, 0);
    gfx_select_color(15);
    gfx_fill_box(0, 63, 0, 479);
    gfx_select_color(9);
    gfx_fill_box(64, 64, 0, 479);
    gfx_select_color(12);
    gfx_fill_box(703, 703, 0, 479);
    pc_show_screen(ScreenEvent::key_wait);

    ScreenImage image = snapshot("screen-01.png");
    ASSERT_EQ(image.width, 640);
    for (int y : {0, 479}) {
        EXPECT_EQ(at(image, 0, y), light_blue);
        EXPECT_EQ(at(image, 1, y), black);
        EXPECT_EQ(at(image, 639, y), light_red);
    }
}
