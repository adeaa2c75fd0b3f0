/*
 * Runs small work functions through tool_exit_status in the test process itself, where a failure
 * unwinds instead of exiting, so one test can make several runs.
 */
#include "runtime/exit.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "runtime/output_file.h"
#include "testing/temp_files.h"

namespace fs = std::filesystem;

namespace {

int succeeds(int, char**) { return 0; }
int returns_argument_count(int argc, char**) { return argc; }
int fails(int, char**) { exit_with_message("Failed with %d.", 42); }

// Leaves an output file in argv[1] uncommitted, then fails.
int fails_while_writing(int, char** argv) {
    // Status 2 keeps a refused creation apart from the 1 that exit_with_message gives, which the
    // test expects.
    if (!output_create(argv[1])) return 2;
    sink_write_byte(output_sink(), 'x');
    exit_with_message("Disk full.");
}

}  // namespace

TEST(ToolExitStatus, IsWhatTheWorkReturnsOrOneAfterAFailure) {
    char name[] = "tool";
    char* argv[] = {name, name, name, nullptr};
    EXPECT_EQ(tool_exit_status(succeeds, 1, argv), 0);
    EXPECT_EQ(tool_exit_status(returns_argument_count, 3, argv), 3);
    EXPECT_EQ(tool_exit_status(fails, 1, argv), 1);
    // The run after a failure is a run of its own.
    EXPECT_EQ(tool_exit_status(returns_argument_count, 2, argv), 2);
}

TEST(ToolExitStatus, RemovesTheOutputFileOfAFailedRun) {
    const fs::path directory = make_temp_directory("exit-test");
    std::string final_name = (directory / "OUT.VTM").string();
    char name[] = "tool";
    char* argv[] = {name, final_name.data(), nullptr};

    EXPECT_EQ(tool_exit_status(fails_while_writing, 2, argv), 1);
    // Checks the whole directory, since an uncommitted output may stand under a temporary name
    // rather than OUT.VTM.
    EXPECT_TRUE(fs::is_empty(directory));
    fs::remove_all(directory);
}

TEST(ExitWithMessage, OutsideARunEndsTheProcessWithStatusOne) {
    // With no run in progress the call reaches std::exit, so EXPECT_EXIT makes it in a child
    // process.
    EXPECT_EXIT(exit_with_message("Stop."), ::testing::ExitedWithCode(1), "");
}
