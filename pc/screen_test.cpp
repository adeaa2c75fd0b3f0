#include "pc/screen.h"

#include <gtest/gtest.h>

#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace {

int breaks = 0;
void count_break() { ++breaks; }

// A presenter the test plays: what the user did comes from `next`.
PresenterEvent next = PresenterEvent::none;
PresenterEvent report_next() {
    if (next == PresenterEvent::key) pc_queue_key(0x1E61);
    return next;
}
PresenterEvent show_and_report(ScreenEvent) { return report_next(); }

class PresenterHooksTest : public ::testing::Test {
   protected:
    void SetUp() override {
        pc_reset();
        breaks = 0;
        dos_set_break_handler(count_break);
    }
    void TearDown() override {
        presenter_hooks = PresenterHooks{};
        pc_reset();
    }
};

}  // namespace

TEST_F(PresenterHooksTest, EmptyHooksAreHeadless) {
    pc_show_screen(ScreenEvent::key_wait);
    EXPECT_FALSE(bios_key_waiting());
    EXPECT_EQ(bios_take_key(), 0);
    EXPECT_EQ(breaks, 0);
}

TEST_F(PresenterHooksTest, KeysTypedAtThePresenterAreQueued) {
    presenter_hooks.take_events = report_next;
    presenter_hooks.wait_for_key = report_next;
    next = PresenterEvent::key;
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_EQ(bios_take_key(), 0x1E61);
    EXPECT_EQ(bios_take_key(), 0x1E61);  // waited for
    EXPECT_EQ(breaks, 0);
}

// Whichever hook hears of it, a close is the user's break; what happens then
// is up to the handler the program installed.
TEST_F(PresenterHooksTest, AClosedPresenterBreaksOffTheRun) {
    presenter_hooks.show_screen = show_and_report;
    presenter_hooks.take_events = report_next;
    presenter_hooks.wait_for_key = report_next;
    next = PresenterEvent::close;
    pc_show_screen(ScreenEvent::page_clear);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(bios_key_waiting());
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(bios_take_key(), 0);
    EXPECT_EQ(breaks, 3);

    // Without a handler the break is ignored.
    dos_set_break_handler(nullptr);
    EXPECT_EQ(bios_take_key(), 0);
    EXPECT_EQ(breaks, 3);
}

TEST_F(PresenterHooksTest, ABusyNoteReachesOnlyAPresenterThatFollowsTheDrawing) {
    presenter_hooks.show_screen = show_and_report;
    next = PresenterEvent::close;
    pc_note_busy();
    EXPECT_EQ(breaks, 0);
    presenter_hooks.follows_drawing = true;
    pc_note_busy();
    EXPECT_EQ(breaks, 1);
}
