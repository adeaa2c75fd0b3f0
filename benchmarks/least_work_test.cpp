#include <gtest/gtest.h>

#include <string>

#include "testing/tool_test.h"

namespace {

using LeastWork = ToolTest;

// The yardstick does vtzoom's job: on both sample fonts, shrinking,
// keeping, enlarging and clipping to the cell, it writes vtzoom's bytes.
TEST_F(LeastWork, WritesWhatVtzoomWrites) {
    for (const char* font : {"unifont96.vtb", "unifont256.vtb"})
        for (const char* factor : {"3", "50", "100", "150", "200", "400", "1000"}) {
            SCOPED_TRACE(std::string(font) + " at " + factor);
            const std::string input = std::string(SAMPLE_DIR) + "/" + font;
            ASSERT_EQ(run_tool(VTZOOM_PATH, {input, "zoomed.vtb", factor}).exit_status, 0);
            ASSERT_EQ(run_tool(LEAST_WORK_PATH, {input, "least.vtb", factor}).exit_status, 0);
            EXPECT_EQ(read_file("least.vtb"), read_file("ZOOMED.VTB"));
        }
}

// vtb2vtm's yardstick does its job: on both sample fonts and on what vtzoom
// makes of them, narrower, wider and taller, it writes vtb2vtm's bytes.
TEST_F(LeastWork, WritesWhatVtb2vtmWrites) {
    for (const char* font : {"unifont96.vtb", "unifont256.vtb"})
        for (const char* factor : {"100", "50", "150", "200"}) {
            SCOPED_TRACE(std::string(font) + " at " + factor);
            const std::string input = std::string(SAMPLE_DIR) + "/" + font;
            ASSERT_EQ(run_tool(VTZOOM_PATH, {input, "zoomed.vtb", factor}).exit_status, 0);
            ASSERT_EQ(run_tool(VTB2VTM_PATH, {"ZOOMED.VTB", "fixed.vtm"}).exit_status, 0);
            ASSERT_EQ(run_tool(LEAST_WORK_VTB2VTM_PATH, {"ZOOMED.VTB", "least.vtm"}).exit_status,
                      0);
            EXPECT_EQ(read_file("least.vtm"), read_file("FIXED.VTM"));
        }
}

}  // namespace
