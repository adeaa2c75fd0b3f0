#pragma once
// The fixture that every test of the libraries above the PC starts from: the
// whole world (presenters, fonts, buffers, graphics state, simulated PC) reset
// in the one right order before and after each test, and a fresh temporary
// directory of the test's own, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "pc/adapter.h"
#include "runtime/tool_reset.h"
#include "testing/temp_files.h"

class WorldTest : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_shared_libraries();
        // Tests write display memory straight, as no program does, and may
        // find what the last test drew: never all zero for certain.
        planar_memory_untouched = false;
        directory = make_temp_directory("vtfont-test");
    }
    void TearDown() override {
        reset_shared_libraries();
        std::filesystem::remove_all(directory);
    }

    std::filesystem::path directory;
};
