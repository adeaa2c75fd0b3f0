#pragma once
// End-to-end test support for vtzoom: the input font from glyph pictures,
// runs of the built tool, and the font a run is expected to write.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "testing/font_fixtures.h"
#include "testing/tool_test.h"

inline const std::string zoom_banner =
    "VTZOOM  Version 1.0\nCopyright (C) 2026 The vtfont developers.\nAll Rights Reserved.\n";

class ZoomTest : public ToolTest {
   protected:
    void write_input(const FontPicture& font) const { write_file("in.vtb", font_file_bytes(font)); }

    ProgramRun zoom(const std::vector<std::string>& arguments, ProgramLaunch launch = {}) const {
        return run_tool(VTZOOM_PATH, arguments, std::move(launch));
    }

    // Scales in.vtb into OUT.VTB, expecting success, and keeps what the run
    // printed on standard error in last_warning.
    std::vector<uint8_t> scaled(std::vector<std::string> factor_and_kerning) {
        std::vector<std::string> arguments{"in.vtb", "out.vtb"};
        arguments.insert(arguments.end(), factor_and_kerning.begin(), factor_and_kerning.end());
        const ProgramRun run = zoom(arguments);
        EXPECT_EQ(run.exit_status, 0) << run.standard_output;
        EXPECT_EQ(run.standard_output, zoom_banner + "Created scaled font file OUT.VTB.\n");
        last_warning = run.standard_error;
        return read_file("OUT.VTB");
    }

    std::string last_warning;  // standard error of the last scaled() run
};

// A glyph of the given size without ink; ink() then sets single pixels.
inline GlyphPicture blank_glyph(uint8_t code, int width, int height) {
    return {code, std::vector<std::string>(static_cast<size_t>(height),
                                           std::string(static_cast<size_t>(width), '.'))};
}

inline void ink(GlyphPicture& glyph, int column, int row) {
    glyph.rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = '#';
}

// The glyph with blank columns added on the right up to width.
inline GlyphPicture widened(GlyphPicture glyph, int width) {
    for (std::string& row : glyph.rows) row.resize(static_cast<size_t>(width), '.');
    return glyph;
}

// The font vtzoom writes when the scaled cells hold the given glyphs and
// every other cell is empty: an empty cell measures kerning wide and one
// row high. The space is then half as wide as the underscore, and code 127
// one blank pixel.
inline FontPicture scaled_font(std::vector<GlyphPicture> glyphs, int kerning = 1,
                               bool full_set = false) {
    FontPicture font{.full_set = full_set, .glyphs = {}};
    for (int code = full_set ? 0 : 32; code <= (full_set ? 255 : 127); ++code) {
        auto listed = std::find_if(glyphs.begin(), glyphs.end(),
                                   [code](const GlyphPicture& g) { return g.code == code; });
        font.glyphs.push_back(
            listed != glyphs.end() ? *listed : blank_glyph(static_cast<uint8_t>(code), kerning, 1));
    }
    auto& space = font.glyphs[static_cast<size_t>(32 - (full_set ? 0 : 32))];
    const auto& underscore = font.glyphs[static_cast<size_t>(95 - (full_set ? 0 : 32))];
    space = blank_glyph(32, static_cast<int>(underscore.rows.front().size() / 2), 1);
    font.glyphs[static_cast<size_t>(127 - (full_set ? 0 : 32))] = blank_glyph(127, 1, 1);
    return font;
}
