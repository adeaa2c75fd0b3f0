/*
 * Checks writing and reading companion files against real temporary folders, each test making its
 * own and removing it at the end.
 */
#include "vtfont/companion_output.h"

#include <gtest/gtest.h>

#include "formats/format_error.h"
#include "testing/temp_files.h"

namespace {

TEST(CompanionOutput, CommitsEveryFileBesideTheMainOneAndReadsThemBack) {
    const std::filesystem::path folder = make_temp_directory("companions");
    // Already there with other bytes, so the commit has to replace it: 9 must give way to 4.
    write_file_bytes(folder / "hud_1.png", std::vector<uint8_t>{9});
    const CompanionFiles files{{{"hud_0.png", {1, 2, 3}}, {"hud_1.png", {4}}}};
    std::string failed;
    ASSERT_TRUE(commit_companions(folder, files, failed)) << failed;
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(directory_entries(folder), (std::vector<std::string>{"hud_0.png", "hud_1.png"}));
    // A named string, because the reader keeps a pointer to it and the overload for temporaries is
    // deleted.
    const std::string folder_name = folder.string();
    const CompanionReader reader = companions_in(folder_name);
    EXPECT_EQ(reader.read(reader.context, "hud_0.png"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(reader.read(reader.context, "hud_1.png"), (std::vector<uint8_t>{4}));
    EXPECT_THROW(reader.read(reader.context, "hud_2.png"), FormatError);
    std::filesystem::create_directory(folder / "hud_3.png");
    EXPECT_THROW(reader.read(reader.context, "hud_3.png"), FormatError);  // only a file is a page
    std::filesystem::remove_all(folder);
}

TEST(CompanionOutput, NamesTheFileThatCouldNotBeCommitted) {
    const std::filesystem::path folder = make_temp_directory("companions");
    // The folder gone is never made, so the second file fails after the first went through.
    const CompanionFiles files{{{"a.png", {1}}, {"gone/b.png", {2}}}};
    std::string failed;
    EXPECT_FALSE(commit_companions(folder, files, failed));
    EXPECT_EQ(failed, (folder / "gone/b.png").string());
    std::filesystem::remove_all(folder);
}

}  // namespace
