/*
 * Exercises the DOS file and memory services with real temporary files, a named pipe and a
 * scripted amount of free memory. Each test starts from pc_reset, so the counters begin at 0 and
 * memory shrunk by one test does not stay short for the next.
 */
#include "pc/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/machine.h"
#include "testing/temp_files.h"

namespace {

class DosTest : public ::testing::Test {
   protected:
    void SetUp() override { pc_reset(); }
};

}  // namespace

TEST_F(DosTest, ReadIsShortAtEndOfFile) {
    TempFile file({'h', 'e', 'l', 'l', 'o'});
    int handle = dos_open(file.path());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(pc_counters.open_files, 1);
    char buffer[8] = {};
    EXPECT_EQ(dos_read(handle, buffer, 3), 3u);
    // Asks for 5 bytes where 2 are left. The zeros behind them in the buffer end the string
    // compared next.
    EXPECT_EQ(dos_read(handle, buffer + 3, 5), 2u);
    EXPECT_EQ(std::string(buffer), "hello");
    EXPECT_EQ(dos_read(handle, buffer, 1), 0u);
    dos_close(handle);
    EXPECT_EQ(pc_counters.open_files, 0);
}

TEST_F(DosTest, ANamedPipeWithoutAWriterOpensAtOnceAndReadsEmpty) {
    const std::filesystem::path directory = make_temp_directory("dos-test");
    const std::string path = directory / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);

    int handle = dos_open(path.c_str());
    ASSERT_GE(handle, 0);
    char buffer[2];
    // With no writer on the pipe, a read meets end of file at once.
    EXPECT_EQ(dos_read(handle, buffer, 2), 0u);
    dos_close(handle);
    std::filesystem::remove_all(directory);
}

TEST_F(DosTest, OpeningAMissingFileFails) {
    EXPECT_LT(dos_open("/nonexistent/dir/font.vtb"), 0);
    EXPECT_EQ(pc_counters.open_files, 0);
}

TEST_F(DosTest, AllocationIsRefusedWhenFreeMemoryIsShort) {
    pc_set_free_paragraphs(5);
    EXPECT_EQ(dos_allocate(81), nullptr);  // 6 paragraphs
    void* block = dos_allocate(64);        // 4 paragraphs
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(dos_largest_free_paragraphs(), 1);
    // 17 bytes round up to 2 paragraphs and only 5 - 4 = 1 is left. Refused calls do not count as
    // allocations.
    EXPECT_EQ(dos_allocate(17), nullptr);
    EXPECT_EQ(pc_counters.allocations, 1);
    EXPECT_EQ(pc_counters.blocks_in_use, 1);

    dos_free(block);
    EXPECT_EQ(dos_largest_free_paragraphs(), 5);
    EXPECT_EQ(pc_counters.blocks_in_use, 0);
}

TEST_F(DosTest, LargestFreeBlockIsReportedAsAtMostFFFFParagraphs) {
    // Cut to 16 bits this would read 0x2345, so the check tells a cap from a truncation.
    pc_set_free_paragraphs(0x12345);
    EXPECT_EQ(dos_largest_free_paragraphs(), 0xFFFF);
    pc_set_free_paragraphs(0x1234);
    EXPECT_EQ(dos_largest_free_paragraphs(), 0x1234);
}
