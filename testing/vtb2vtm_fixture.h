#pragma once
// End-to-end test support for vtb2vtm: input fonts from glyph pictures, runs
// of the built program and pictures of the bitmaps it wrote.

#include <string>
#include <utility>
#include <vector>

#include "testing/font_fixtures.h"
#include "testing/tool_test.h"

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

class ConverterTest : public ToolTest {
   protected:
    void write_font(const std::string& name, const FontPicture& font) const {
        write_file(name, font_file_bytes(font));
    }

    ProgramRun convert(const std::vector<std::string>& arguments, ProgramLaunch launch = {}) const {
        return run_tool(VTB2VTM_PATH, arguments, std::move(launch));
    }

    // Converts font, given as in.vtb, to OUT.VTM and returns its bytes.
    std::vector<uint8_t> converted(const FontPicture& font) const {
        write_font("in.vtb", font);
        ProgramRun run = convert({"in.vtb", "out.vtm"});
        EXPECT_EQ(run.exit_status, 0) << run.standard_output;
        return read_file("OUT.VTM");
    }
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
