#include <string>
#include <vector>

#include "fontlib/font.h"
#include "graphics/gfx.h"
#include "testing/page_pixels.h"
#include "testing/vtfont_fixture.h"

namespace {

using Render = VtfontTest;

// Glyphs of 3 x 4 with no blank row below: the baseline is the bottom row.
const FontPicture font{.glyphs = {{'A', {".#.", "#.#", "###", "#.#"}},
                                  {'B', {"##.", "###", "#.#", "##."}},
                                  {'_', {"...", "...", "...", "###"}}}};

}  // namespace

TEST_F(Render, ATextIsWhatTheFontLibraryDrawsOnThePage) {
    write_font("in.vtb", font);
    ASSERT_EQ(vtfont({"render", "in.vtb", "AB_A", "out.png"}).exit_status, 0);
    const std::vector<std::string> rendered = picture("out.png");

    // The same text drawn on the Page, at the place the picture has it: a
    // margin of 4 and the baseline on the bottom row of the line.
    gfx_enter_mode(18);
    TempFile file(font_file_bytes(font));
    ASSERT_NE(font_open_file(file.path()), 0);
    gfx_select_color(15);
    gfx_cursor_to(4, 7);
    const uint8_t text[] = {'A', 'B', '_', 'A'};
    font_render(text, 4);
    ASSERT_EQ(rendered.size(), 12u);
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 20; ++x) row += page_pixel(x, y) ? 'F' : '.';
        EXPECT_EQ(rendered[static_cast<size_t>(y)], row) << "row " << y;
    }
}

TEST_F(Render, EscapesLinesColoursAndScale) {
    write_font("in.vtb", font);
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        // A colour escape, a background.
        {{"A\\c12B", "--background", "1"},
         {"11111111111111", "11111111111111", "11111111111111", "11111111111111", "11111F1CC11111",
          "1111F1FCCC1111", "1111FFFC1C1111", "1111F1FCC11111", "11111111111111", "11111111111111",
          "11111111111111", "11111111111111"}},
        // Underlining two rows below the baseline, as wide as the glyphs.
        {{"\\_A\\_B", "--colour", "2"},
         {"..............", "..............", "..............", "..............", ".....2.22.....",
          "....2.2222....", "....2222.2....", "....2.222.....", "..............", "....222.......",
          "..............", ".............."}},
        // Lines one under the other.
        {{"A\nB"},
         {"...........", "...........", "...........", "...........", ".....F.....", "....F.F....",
          "....FFF....", "....F.F....", "....FF.....", "....FFF....", "....F.F....", "....FF.....",
          "...........", "...........", "...........", "..........."}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"render", "in.vtb"};
        arguments.push_back(c.arguments[0]);
        arguments.push_back("out.png");
        arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
        const ProgramRun run = vtfont(arguments);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        EXPECT_EQ(picture("out.png"), c.picture) << c.arguments[0];
    }
}

TEST_F(Render, AScaleOfTwoMakesEveryPixelFour) {
    write_font("in.vtb", font);
    ASSERT_EQ(vtfont({"render", "in.vtb", "A", "big.png", "--scale", "2"}).exit_status, 0);
    const std::vector<std::string> big = picture("big.png");
    ASSERT_EQ(big.size(), 24u);
    EXPECT_EQ(big[8], "..........FF..........");
    EXPECT_EQ(big[9], big[8]);
    EXPECT_EQ(big[10], "........FF..FF........");
}

TEST_F(Render, CharactersComeThroughTheEncoding) {
    write_font("in.vtb", font);
    // 'é' is no glyph of the font but has a code in Latin-1; '☺' has none.
    ProgramRun run = vtfont({"render", "in.vtb", "A\u263A", "out.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error, "vtfont: TEXT: character U+263A has no code in ISO-8859-1\n");
    run = vtfont({"render", "in.vtb", "A", "out.png", "--encoding", "NO-SUCH-CODE"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(
        run.standard_error.starts_with("vtfont: 'NO-SUCH-CODE' is no encoding iconv knows\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"in.vtb"});

    run = vtfont({"render", "in.vtb", "A\xC3", "out.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error, "vtfont: TEXT: byte 2 is not a whole UTF-8 character\n");
    // The font library reads code 127 as an escape, so the text may not hold it.
    run = vtfont({"render", "in.vtb", "A\x7F", "out.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error,
              "vtfont: TEXT: character U+007F is code 127, which starts an escape\n");

    // In CP437 the e with an acute accent is code 0x82, and ☺ is code 1, as
    // a DOS screen shows it.
    FontPicture with_accent = font;
    with_accent.full_set = true;
    with_accent.glyphs.push_back({0x82, {"#.#", "...", "#.#", ".#."}});
    with_accent.glyphs.push_back({0x01, {"#.#", "...", "#.#", "###"}});
    write_font("full.vtb", with_accent);
    for (const auto& [text, row] :
         {std::pair{"\u00E9", ".....F....."}, std::pair{"\u263A", "....FFF...."}}) {
        run = vtfont({"render", "full.vtb", text, "-", "--encoding", "CP437"});
        EXPECT_EQ(run.exit_status, 0) << run.standard_error;
        write_file("face.png",
                   std::vector<uint8_t>(run.standard_output.begin(), run.standard_output.end()));
        EXPECT_EQ(picture("face.png")[4 + 3], row) << text;
    }
}
