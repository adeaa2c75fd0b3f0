#pragma once
// End-to-end test support for vtb2vtm: each test gets its own directory,
// writes its input fonts there from glyph pictures, runs the built program
// in it and looks at what it printed and wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "font_fixtures.h"
#include "run_program.h"

inline const std::string converter_banner =
    "VTB2VTM  Version 1.0\n"
    "Copyright (C) 2026 The vtfont developers.\n"
    "All Rights Reserved.\n";

inline FontPicture font_of(std::vector<GlyphPicture> glyphs, bool full_set = false) {
    FontPicture font;
    font.full_set = full_set;
    font.glyphs = std::move(glyphs);
    return font;
}

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vtb2vtm-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    void write_font(const std::string& name, const FontPicture& font) const {
        write_file(name, font_file_bytes(font));
    }

    std::vector<uint8_t> read_file(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names in the test's directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs vtb2vtm in the test's directory with the given arguments.
    ProgramRun convert(const std::vector<std::string>& arguments,
                       ProgramLaunch launch = {}) const {
        launch.arguments = {VTB2VTM_PATH};
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        launch.directory = directory;
        return run_program(launch);
    }

    // Converts font, given as in.vtb, to OUT.VTM and returns its bytes.
    std::vector<uint8_t> converted(const FontPicture& font) const {
        write_font("in.vtb", font);
        ProgramRun run = convert({"in.vtb", "out.vtm"});
        EXPECT_EQ(run.exit_status, 0) << run.standard_output;
        return read_file("OUT.VTM");
    }

    std::filesystem::path directory;
};

// The bitmap slot of bytes at offset as a picture: rows of row_bytes x 8
// columns, '#' for a set bit, so padding bits show as well.
inline std::vector<std::string> slot_picture(const std::vector<uint8_t>& bytes, size_t offset,
                                             int rows, int row_bytes) {
    std::vector<std::string> picture;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < row_bytes * 8; ++column) {
            const size_t at = offset + static_cast<size_t>(row * row_bytes + column / 8);
            line += at < bytes.size() && bytes[at] & (0x80 >> (column % 8)) ? '#' : '.';
        }
        picture.push_back(line);
    }
    return picture;
}
