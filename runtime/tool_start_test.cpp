#include "runtime/tool_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "runtime/exit.h"
#include "runtime/tool_reset.h"

namespace {

constexpr const char* display_settings[] = {"VTFONT_DISPLAY", "SDL_VIDEODRIVER", "DISPLAY",
                                            "WAYLAND_DISPLAY"};

// Runs a tool's start with none of the display settings but those a test
// makes, and puts the test's own environment back afterwards.
class DisplayChoiceTest : public ::testing::Test {
   protected:
    void SetUp() override {
        for (const char* name : display_settings) {
            if (const char* value = getenv(name)) saved.emplace_back(name, value);
            unsetenv(name);
        }
    }
    void TearDown() override {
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
    setenv("VTFONT_DISPLAY", "window", 1);
    // No display named at all, then one that is not there.
    for (const char* display : {"", "/nonexistent/display:0"}) {
        SCOPED_TRACE(display);
        if (*display) setenv("DISPLAY", display, 1);
        std::string message = start_and_capture_stderr();
        EXPECT_TRUE(message.starts_with("Cannot open a window (")) << message;
        EXPECT_TRUE(message.ends_with("); running without one.\n")) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        expect_headless();
    }
}

TEST_F(DisplayChoiceTest, HeadlessByNameOrByDefaultSaysNothing) {
    for (const char* value : {"", "headless"}) {
        SCOPED_TRACE(value);
        setenv("VTFONT_DISPLAY", value, 1);
        EXPECT_EQ(start_and_capture_stderr(), "");
        expect_headless();
    }
}

namespace {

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
    EXPECT_EQ(tool_exit_status(break_off, 1, argv), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cancelled.\n");
    reset_shared_libraries();
}
