#include <filesystem>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "graphics/gfx.h"
#include "testing/page_pixels.h"
#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

class Render : public VtfontTest {
   protected:
    void write_source(const std::string& name, const SourcePicture& font) const {
        const std::string text = bdf_text(font);
        write_file(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// Ж and g of a font keyed by character: 3 rows above the baseline, 1 below.
const SourcePicture zhe_g{
    .ascent = 3,
    .descent = 1,
    .glyphs = {{0x416, 4, 0, 0, {"#.#", ".#.", "#.#"}}, {'g', 3, 0, -1, {"##", "##", ".#"}}}};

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
        // Lines one under the other, by a newline or by \n.
        {{"A\\nB"},
         {"...........", "...........", "...........", "...........", ".....F.....", "....F.F....",
          "....FFF....", "....F.F....", "....FF.....", "....FFF....", "....F.F....", "....FF.....",
          "...........", "...........", "...........", "..........."}},
        // A backslash and n, neither of them a glyph of the font.
        {{"A\\\\nB"},
         {"..............", "..............", "..............", "..............", ".....F.FF.....",
          "....F.FFFF....", "....FFFF.F....", "....F.FFF.....", "..............", "..............",
          "..............", ".............."}},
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

// A font of any other format is drawn from its own glyphs: characters need
// no --encoding, each glyph at the pen on the baseline, the pen on by its
// advance; lines the font's ascent and descent apart.
TEST_F(Render, AFontKeyedByCharacterIsDrawnWithoutAnEncoding) {
    write_source("in.bdf", zhe_g);
    const ProgramRun run = vtfont({"render", "in.bdf", "\u0416g\\ng\\_\u0416\\_", "out.png"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error, "");
    const std::vector<std::string> expected = {
        "...............", "...............", "...............", "...............",
        "....F.F........", ".....F..FF.....", "....F.F.FF.....", ".........F.....",
        ".......F.F.....", "....FF..F......", "....FF.F.F.....", ".....F.........",
        ".......FFFF....", "...............", "...............", "..............."};
    EXPECT_EQ(picture("out.png"), expected);
}

// Characters the font has no glyph for are drawn as nothing, named once in
// a warning; the picture is still written.
TEST_F(Render, CharactersWithoutAGlyphAreNamedInAWarning) {
    write_font("in.vtb", font);
    write_source("in.bdf", zhe_g);
    for (const auto& [font_file, warning] :
         {std::pair{"in.vtb",
                    "vtfont: in.vtb: warning: 2 characters of TEXT have no glyph: "
                    "U+263A U+263B\n"},
          std::pair{"in.bdf",
                    "vtfont: in.bdf: warning: 3 characters of TEXT have no glyph: "
                    "U+0041 U+263A U+263B\n"}}) {
        const ProgramRun run =
            vtfont({"render", font_file, "A\u263A\u263A\u263B", "out.png", "--encoding", "CP437"});
        EXPECT_EQ(run.exit_status, 0) << font_file;
        EXPECT_EQ(run.standard_error, warning);
        EXPECT_FALSE(picture("out.png").empty());
    }
}

// A font of codes that names its code page is not drawn as ISO-8859-1: the
// page must be named.
TEST_F(Render, AFontOfCodesInACodePageOfItsOwnNeedsTheEncoding) {
    write_source("koi.bdf", {.registry = "KOI8",
                             .encoding = "R",
                             .ascent = 3,
                             .descent = 1,
                             .glyphs = {{0xF6, 4, 0, 0, {"#.#", ".#.", "#.#"}}}});
    ProgramRun run = vtfont({"render", "koi.bdf", "\u0416", "out.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error,
              "vtfont: koi.bdf: its glyphs have codes, not characters, in the code page it names, "
              "KOI8-R: give --encoding KOI8-R\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"koi.bdf"});
    // In KOI8-R, Ж is 0xF6.
    run = vtfont({"render", "koi.bdf", "\u0416", "out.png", "--encoding", "KOI8-R"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(picture("out.png")[5], ".....F......");
}

TEST_F(Render, AndChartWritePngOnly) {
    write_font("in.vtb", font);
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"chart", "in.vtb", "out.jpg"},
                                               {"render", "in.vtb", "A", "out.jpg"},
                                               {"chart", "in.vtb", "png"}}) {
        const ProgramRun run = vtfont(arguments);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.standard_error, "vtfont: " + arguments.back() +
                                          ": the picture is written as PNG only: name it with "
                                          ".png (or - for standard output)\n");
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"in.vtb"});
    EXPECT_EQ(vtfont({"chart", "in.vtb", "OUT.PNG"}).exit_status, 0);
}

// --size reaches the reader: an outline font is drawn at that size, as the
// bitmap font convert makes of it at the same size.
TEST_F(Render, AnOutlineFontIsDrawnAtItsSize) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(ttf)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    const ProgramRun sizeless = vtfont({"render", ttf, "Ag", "out.png"});
    EXPECT_EQ(sizeless.exit_status, 1);
    EXPECT_NE(sizeless.standard_error.find("say with --size how many pixels"), std::string::npos);
    ASSERT_EQ(vtfont({"convert", ttf, "dv.bdf", "--size", "12"}).exit_status, 0);
    ASSERT_EQ(vtfont({"render", ttf, "Ag\u0416", "ttf.png", "--size", "12"}).exit_status, 0);
    ASSERT_EQ(vtfont({"render", "dv.bdf", "Ag\u0416", "bdf.png"}).exit_status, 0);
    EXPECT_EQ(picture("ttf.png"), picture("bdf.png"));
    EXPECT_GT(picture("ttf.png")[0].size(), 3u * 7);
}
