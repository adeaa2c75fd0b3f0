#include <gtest/gtest.h>

#include <cstdlib>

#include "fontlib/font.h"
#include "pc/bios.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "testing/font_fixtures.h"

// The fonts' blocks come from the PC's memory service, and both can be reset:
// in either order every block goes back once, and none twice.
TEST(FontReset, ResetsInEitherOrderLeaveNoBlockInUse) {
    const std::vector<uint8_t> bytes =
        font_file_bytes({.full_set = true, .glyphs = {{'A', {"#.", ".#"}}}});
    for (bool fonts_first : {true, false}) {
        SCOPED_TRACE(fonts_first ? "fonts, then the PC" : "the PC, then fonts");
        pc_reset();
        TempFile file(bytes);
        ASSERT_NE(font_open_file(file.path()), 0);
        ASSERT_NE(font_open_file(file.path()), 0);
        EXPECT_EQ(pc_counters.blocks_in_use, 8);
        if (fonts_first) {
            font_reset_state();
            EXPECT_EQ(pc_counters.blocks_in_use, 0);
            pc_reset();
        } else {
            pc_reset();
            font_reset_state();
        }
        EXPECT_EQ(pc_counters.blocks_in_use, 0);
        EXPECT_EQ(dos_largest_free_paragraphs(), 0xFFFF);
    }
}

// A program that never calls pc_reset(): its first load finds the memory
// free, and the clock keeps today's date. Run in a process of its own,
// started afresh, since every other test has switched this one on.
TEST(FontReset, AProgramNeedNotSwitchThePcOnFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFile file(font_file_bytes({.full_set = false, .glyphs = {{'A', {"#.", ".#"}}}}));
    EXPECT_EXIT(
        {
            const bool loaded = font_open_file(file.path()) != 0;
            uint16_t year = 0;
            uint8_t month = 0;
            uint8_t day = 0;
            dos_get_date(&year, &month, &day);
            std::exit(loaded && year > 1980 && bios_get_video_mode() == 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
