#pragma once
// End-to-end test support for vtfont: runs of the built command in a test
// directory of their own, and its PNGs read back as colour indices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/screen_png.h"
#include "testing/font_fixtures.h"
#include "testing/screen_picture.h"
#include "testing/tool_test.h"

class VtfontTest : public ToolTest {
   protected:
    ProgramRun vtfont(const std::vector<std::string>& arguments) const {
        return run_tool(VTFONT_PATH, arguments);
    }

    void write_font(const std::string& name, const FontPicture& font) const {
        write_file(name, font_file_bytes(font));
    }

    // A PNG the command wrote, as rows of characters: '.' for colour 0 and
    // the hexadecimal digit of the colour otherwise, one character a pixel.
    std::vector<std::string> picture(const std::string& name) const {
        const std::vector<uint8_t> bytes = read_file(name);
        ScreenImage image;
        EXPECT_TRUE(read_screen_png(bytes.data(), bytes.size(), &image)) << name;
        return picture_rows(image);
    }
};
