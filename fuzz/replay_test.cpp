// Replays the inputs kept for a fuzz target, those that once broke it and
// the generated seeds, through the target's own entry point: each must run
// to its end without a sanitizer report or a broken promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "testing/temp_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> files_in(const char* directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const char* directory) {
    const std::vector<std::filesystem::path> files = files_in(directory);
    ASSERT_FALSE(files.empty()) << directory;
    for (const auto& file : files) {
        // Printed as well, since a sanitizer stops the process before any trace shows.
        std::printf("Replaying %s\n", file.c_str());
        SCOPED_TRACE(file.string());
        const std::vector<uint8_t> input = read_file_bytes(file);
        EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    }
}

}  // namespace

TEST(REPLAY_SUITE, FormerFindingsRunCleanly) {
    if (!std::filesystem::exists(REGRESSION_DIR)) GTEST_SKIP() << "no findings kept";
    replay(REGRESSION_DIR);
}

TEST(REPLAY_SUITE, SeedsRunCleanly) { replay(SEED_DIR); }
