// nearest is vtzoom's scaling on any format: on the sample fonts, at
// enlarging, shrinking and uneven factors, every glyph comes out with
// exactly the pixels vtzoom gives it.

#include <gtest/gtest.h>

#include "fontlib/font_file.h"
#include "fontscale/font_scale.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/font_fixtures.h"
#include "testing/tool_test.h"

namespace {

// A VTB font as the one bitmap font: every image on the bottom line,
// descent rows below the baseline.
BitmapFont font_of_vtb(const std::vector<uint8_t>& file, int descent) {
    const bool full_set = header_full_set({file[0], file[1]});
    SourcePicture picture{.ascent = 16, .descent = descent, .glyphs = {}};
    for (int code = full_set ? 0 : 32; code <= (full_set ? 255 : 127); ++code) {
        if (code == 127) continue;  // vtzoom never draws it
        const FileGlyphPicture glyph = glyph_in_file(file, static_cast<uint8_t>(code));
        picture.glyphs.push_back(
            {static_cast<uint32_t>(code), glyph.width, 0, -descent, glyph.rows});
    }
    return bitmap_font_of(picture);
}

class NearestTest : public ToolTest {};

}  // namespace

TEST_F(NearestTest, GivesVtzoomsPixelsOnTheSampleFonts) {
    for (const char* sample : {"unifont96.vtb", "unifont256.vtb"}) {
        const std::vector<uint8_t> bytes =
            read_file_bytes(std::filesystem::path(SAMPLE_DIR) / sample);
        write_file("in.vtb", bytes);
        const BitmapFont font = font_of_vtb(bytes, 3);
        for (const char* percent : {"150", "100", "125", "175", "250", "50", "33"}) {
            const ProgramRun run = run_tool(VTZOOM_PATH, {"in.vtb", "out.vtb", percent});
            ASSERT_EQ(run.exit_status, 0) << run.standard_output;
            const ScaleFactor factor = *parse_scale_factor(percent).factor;
            const ScaledFont scaled = scale_font(font, factor, ScaleMethod::nearest);
            BitmapFont expected = font_of_vtb(read_file("OUT.VTB"), scale_length(3, factor.y));
            for (size_t g = 0; g < expected.glyphs.size(); ++g)
                expected.glyphs[g].advance = scaled.font.glyphs[g].advance;
            EXPECT_EQ(glyph_listing(scaled.font), glyph_listing(expected))
                << sample << " " << percent;
        }
    }
}
