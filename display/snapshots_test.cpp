/*
 * Drives the screen through pixel writes, mode changes and screen events, then looks at which PNG
 * files have appeared in the snapshot directory and what they hold. The fixture sets the graphics
 * mode and the directory before each test. Files are decoded with the same reader the PNG tests
 * use, so the checks are on pixels rather than on file bytes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/display.h"
#include "display/screen_png.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/screen.h"
#include "testing/world_test.h"

namespace fs = std::filesystem;

namespace {

// Starts each test in mode 18 with nothing drawn by the test yet, so the first file a test causes
// is screen-01.png.
class SnapshotTest : public WorldTest {
   protected:
    void SetUp() override {
        WorldTest::SetUp();
        bios_set_video_mode(18);
        display_set_snapshot_directory(directory.c_str());
    }

    std::vector<std::string> files() const { return directory_entries(directory); }

    ScreenImage read_back(const std::string& name) const {
        std::vector<uint8_t> bytes = read_file_bytes(directory / name);
        ScreenImage image;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. After a failed read the image comes back empty.
        EXPECT_TRUE(read_screen_png(bytes.data(), bytes.size(), &image));
        return image;
    }
};

}  // namespace

TEST_F(SnapshotTest, OnlyAChangedScreenIsWrittenAndFilesAreNumberedInOrder) {
    // Neither event writes a file while the screen is still as the mode change left it.
    pc_show_screen(ScreenEvent::key_wait);
    pc_show_screen(ScreenEvent::page_clear);
    EXPECT_TRUE(files().empty());

    set_planar_pixel(5, 15);
    pc_show_screen(ScreenEvent::key_wait);
    // The pixel was already saved at the key wait, so this second event finds the same screen and
    // adds no file.
    pc_show_screen(ScreenEvent::page_clear);
    EXPECT_EQ(files(), (std::vector<std::string>{"screen-01.png"}));
    set_planar_pixel(6, 15);
    pc_show_screen(ScreenEvent::key_wait);
    EXPECT_EQ(files(), (std::vector<std::string>{"screen-01.png", "screen-02.png"}));
    ScreenImage second = read_back("screen-02.png");
    ASSERT_EQ(second.width, 640);
    ASSERT_EQ(second.height, 480);
    // Pixel n of the top row starts at byte 3 n of the RGB data. Pixel 6 is lit in the second file
    // and still black in the first, so each file holds the screen of its own moment.
    EXPECT_EQ(second.rgb[6 * 3], 255);
    EXPECT_EQ(read_back("screen-01.png").rgb[5 * 3], 255);
    EXPECT_EQ(read_back("screen-01.png").rgb[6 * 3], 0);
}

TEST_F(SnapshotTest, AFreshlySetModeWithNothingDrawnTakesNoSnapshot) {
    set_planar_pixel(5, 15);
    bios_set_video_mode(3);
    ASSERT_EQ(files(), (std::vector<std::string>{"screen-01.png"}));
    // Removed so that a new file would stand out in the empty directory. Numbering still goes on
    // with 02, since it does not depend on which files are present.
    fs::remove(directory / "screen-01.png");
    bios_set_video_mode(18);
    pc_show_screen(ScreenEvent::page_clear);
    EXPECT_TRUE(files().empty());
    set_planar_pixel(5, 15);
    pc_show_screen(ScreenEvent::page_clear);
    EXPECT_EQ(files(), (std::vector<std::string>{"screen-02.png"}));
}

TEST_F(SnapshotTest, BusyDrawingTakesNoSnapshot) {
    set_planar_pixel(0, 15);
    pc_show_screen(ScreenEvent::busy);
    EXPECT_TRUE(files().empty());
}

TEST_F(SnapshotTest, LeavingAGraphicsModeShowsTheScreenBeforeItIsCleared) {
    set_planar_pixel(0, 15);
    // No screen event is sent by the test: the mode change itself causes the snapshot, and the
    // width of 640 and the lit pixel show that it was taken before the clearing.
    bios_set_video_mode(3);
    ASSERT_EQ(files(), (std::vector<std::string>{"screen-01.png"}));
    EXPECT_EQ(read_back("screen-01.png").width, 640);
    EXPECT_EQ(read_back("screen-01.png").rgb[0], 255);
}

TEST_F(SnapshotTest, HeadlessAgainWhenTheDirectoryIsCleared) {
    display_set_snapshot_directory("");
    pc_show_screen(ScreenEvent::key_wait);
    EXPECT_TRUE(files().empty());
}

TEST_F(SnapshotTest, UnwritableDirectoryIsReportedOnceAndTheRunGoesOn) {
    // A plain file stands where a parent directory would be needed, so the path below it cannot be
    // created.
    write_file_bytes(directory / "file", std::vector<uint8_t>{'x'});
    std::string below_a_file = (directory / "file" / "shots").string();
    display_set_snapshot_directory(below_a_file.c_str());
    // Capturing starts after the directory is set, so the single line counted below comes from the
    // screen events.
    testing::internal::CaptureStderr();
    pc_show_screen(ScreenEvent::key_wait);
    set_planar_pixel(0, 15);
    pc_show_screen(ScreenEvent::page_clear);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(below_a_file + "/screen-01.png"), std::string::npos) << errors;
}

// A missing directory is made, with its parents; the screens of an earlier
// run go, so that the directory shows this run only.
TEST_F(SnapshotTest, TheDirectoryHoldsTheScreensOfOneRun) {
    const fs::path shots = directory / "new" / "shots";
    display_set_snapshot_directory(shots.c_str());
    EXPECT_TRUE(fs::is_directory(shots));

    // The three names with at least two digits between "screen-" and ".png" are removed. A single
    // digit, a further suffix or a prefix makes a name foreign, and such files stay.
    for (const char* name : {"screen-01.png", "screen-07.png", "screen-123.png", "screen-1.png",
                             "screen-01.png.txt", "notes.txt", "my-screen-02.png"})
        write_file_bytes(shots / name, std::vector<uint8_t>{'x'});
    // Setting the same directory again is what clears out the earlier screens.
    display_set_snapshot_directory(shots.c_str());
    EXPECT_EQ(directory_entries(shots),
              (std::vector<std::string>{"my-screen-02.png", "notes.txt", "screen-01.png.txt",
                                        "screen-1.png"}));
}
