/*
 * Checks what a tool's start makes of its display settings, what it says on standard error, and
 * that a break ends the run with status 1. The fixture clears the settings, a test makes its own,
 * and the start runs with standard error captured; the simulated PC is then asked what came of it.
 * Environment and libraries belong to the whole process, so both are put back after each test.
 */
#include "runtime/tool_start.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "pc/adapter.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "runtime/exit.h"
#include "runtime/tool_reset.h"

namespace {

// The last three belong to the host's desktop. Left in place, they could let the window tests open
// a real window.
constexpr const char* display_settings[] = {"VTFONT_DISPLAY", "VTFONT_ADAPTER", "SDL_VIDEODRIVER",
                                            "DISPLAY", "WAYLAND_DISPLAY"};

// Runs a tool's start with none of the display settings but those a test
// makes, and puts the test's own environment back afterwards.
class DisplayChoiceTest : public ::testing::Test {
   protected:
    void SetUp() override {
        for (const char* name : display_settings) {
            // Only variables that were set are saved, so one that was unset stays unset after the
            // test.
            if (const char* value = getenv(name)) saved.emplace_back(name, value);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // Cleared before restoring, or a variable that only the test had set would stay.
        for (const char* name : display_settings) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        reset_shared_libraries();
    }

    std::string start_and_capture_stderr() {
        testing::internal::CaptureStderr();
        tool_start_from_environment("tool");
        return testing::internal::GetCapturedStderr();
    }

    // Headless: the clock moves one tick per reading, and nobody types.
    static void expect_headless() {
        // Two readings in a row differ by exactly one tick only where the reading itself moves the
        // clock; with a real-time clock they would mostly be equal.
        bool midnight = false;
        uint32_t first = bios_read_clock(&midnight);
        EXPECT_EQ(bios_read_clock(&midnight), first + 1);
        EXPECT_EQ(bios_take_key(), 0);
    }

    std::vector<std::pair<std::string, std::string>> saved;
};

}  // namespace

TEST_F(DisplayChoiceTest, UnknownDisplayIsNamedInOneLineAndTheRunIsHeadless) {
    setenv("VTFONT_DISPLAY", "glass", 1);
    EXPECT_EQ(start_and_capture_stderr(),
              "VTFONT_DISPLAY=glass is not one of headless, window; running headless.\n");
    expect_headless();
}

TEST_F(DisplayChoiceTest, WindowWithoutADisplayIsOneLineAndTheRunGoesOnHeadless) {
    // The window's message begins with the process's own short name, not with the "tool" passed to
    // the start.
    const std::string program = program_invocation_short_name;
    struct Case {
        const char* display;  // none when empty
        std::string line;
    };
    // The order matters: the first case needs DISPLAY unset as SetUp left it, and the second sets
    // it for the rest of the test.
    const Case cases[] = {
        {"", program + ": cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"/nonexistent/display:0", program + ": cannot open display /nonexistent/display:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The capital letter also checks that the value is taken in any case.
        setenv("VTFONT_DISPLAY", "Window", 1);
        if (*c.display) setenv("DISPLAY", c.display, 1);
        EXPECT_EQ(start_and_capture_stderr(), c.line + "; running headless\n");
        expect_headless();
    }
}

TEST_F(DisplayChoiceTest, AdapterNamesAreTakenInAnyCase) {
    for (const char* value : {"ega", "EGA", "Ega"}) {
        setenv("VTFONT_ADAPTER", value, 1);
        EXPECT_EQ(start_and_capture_stderr(), "");
        EXPECT_EQ(adapter.kind, DisplayKind::ega) << value;
    }
    setenv("VTFONT_ADAPTER", "Vga-Mono", 1);
    start_and_capture_stderr();
    EXPECT_EQ(adapter.kind, DisplayKind::vga_mono);
}

TEST_F(DisplayChoiceTest, HeadlessByNameOrByDefaultSaysNothing) {
    for (const char* value : {"", "headless", "HeadLess"}) {
        SCOPED_TRACE(value);
        setenv("VTFONT_DISPLAY", value, 1);
        EXPECT_EQ(start_and_capture_stderr(), "");
        expect_headless();
    }
}

namespace {

// The 0 is returned only if dos_break comes back, so a break that ended nothing would show as
// status 0 instead of 1.
int break_off(int, char**) {
    tool_start_from_environment("tool");
    dos_break();
    return 0;
}

}  // namespace

// The user who closes the window breaks off the run: the run-time ends it.
TEST(ToolStart, ABreakCancelsTheRun) {
    char name[] = "tool";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStdout();
    // tool_exit_status hands back the status of a run that exits early, so the test process lives
    // on to check the output.
    EXPECT_EQ(tool_exit_status(break_off, 1, argv), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cancelled.\n");
    reset_shared_libraries();
}
