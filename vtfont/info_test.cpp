#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "testing/vtfont_fixture.h"

namespace {

using Info = VtfontTest;

// Two glyphs and a descender: 'A' 3 wide with a blank row under it, so the
// baseline drop is 1; 'g' reaches that row; '!' has ink past its width.
FontPicture small_font() {
    FontPicture font{.glyphs = {{'A', {".#.", "#.#", "###", "#.#", "..."}},
                                {'g', {"##", "##", ".#", "##", "##"}},
                                {'!', {"#", "#", "#", ".", "#"}}}};
    return font;
}

}  // namespace

TEST_F(Info, TellsWhatA96GlyphFontHoldsAndWhatTheToolsMakeOfIt) {
    write_font("in.vtb", small_font());
    const ProgramRun run = vtfont({"info", "in.vtb"});
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(
        run.standard_output,
        "in.vtb\n"
        "  glyphs:         96 (codes 0x20 to 0x7F)\n"
        "  slots:          1 bytes a row x 5 rows = 5 bytes\n"
        "  file:           674 bytes, 0 after the last block\n"
        "  pitch:          proportional\n"
        "  widths:         1 to 3\n"
        "  heights:        5 to 5, tallest 0x21\n"
        "  baseline drop:  1 rows, from glyph 0x41\n"
        "  empty codes:    " +
            [] {
                std::string codes;
                for (int code = 0x20; code <= 0x7F; ++code)
                    if (code != '!' && code != 'A' && code != 'g') {
                        char text[8];
                        std::snprintf(text, sizeof text, "%s0x%02X", codes.empty() ? "" : " ",
                                      code);
                        codes += text;
                    }
                return codes;
            }() +
            "\n"
            "  ink past width: none\n"
            "  vtb2vtm:        converts, common size 3 x 5 (at most 63 x 47)\n"
            "  vtzoom:         glyphs clipped from factor 803\n\n");
}

TEST_F(Info, JsonGivesTheSameFactsOfA256GlyphFixedPitchFont) {
    FontPicture font{.full_set = true, .glyphs = {}};
    for (int code = 0; code < 256; ++code)
        font.glyphs.push_back({static_cast<uint8_t>(code), {"#..#", "....", ".##."}});
    font.glyphs[0x41].rows = {"....", "....", "...."};
    write_font("fixed.vtm", font);
    write_file("fixed.vtm", [&] {
        std::vector<uint8_t> bytes = read_file("fixed.vtm");
        bytes.insert(bytes.end(), {1, 2, 3});  // left over after the blocks
        return bytes;
    }());
    const ProgramRun run = vtfont({"info", "--json", "fixed.vtm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.standard_error,
              "vtfont: fixed.vtm: glyph 0x41 has no ink: the baseline drop is taken as 0\n");
    const nlohmann::json info = nlohmann::json::parse(run.standard_output);
    EXPECT_EQ(info["file"], "fixed.vtm");
    EXPECT_EQ(info["glyphs"], 256);
    EXPECT_EQ(info["row_bytes"], 1);
    EXPECT_EQ(info["slot_rows"], 3);
    EXPECT_EQ(info["trailing_bytes"], 3);
    EXPECT_EQ(info["fixed_pitch"], true);
    EXPECT_EQ(info["max_width"], 4);
    EXPECT_EQ(info["glyph_65_has_ink"], false);
    EXPECT_EQ(info["baseline_drop"], 0);
    EXPECT_EQ(info["empty_codes"], nlohmann::json::array());
    EXPECT_EQ(info["vtb2vtm"]["converts"], true);
    EXPECT_EQ(info["vtzoom_clipped_from_factor"], 1203);
}

TEST_F(Info, InkPastAWidthAndGlyphsTooLargeToConvertAreSaid) {
    FontPicture font{.glyphs = {{'A', {"#.#"}}, {'B', {std::string(70, '#')}}}};
    std::vector<uint8_t> bytes = font_file_bytes(font);
    bytes[2 + 'A' - 32] = 1;  // glyph 'A' keeps its image but is 1 wide
    write_file("in.vtb", bytes);
    const ProgramRun run = vtfont({"info", "--json", "in.vtb"});
    const nlohmann::json info = nlohmann::json::parse(run.standard_output);
    EXPECT_EQ(info["ink_past_width_codes"], nlohmann::json::array({0x41}));
    EXPECT_EQ(info["vtb2vtm"]["converts"], false);
    EXPECT_EQ(info["vtb2vtm"]["width"], 70);
}

TEST_F(Info, ARefusedFileIsReportedAndTheOthersStillAre) {
    write_font("good.vtb", small_font());
    write_file("bad.vtb", {0x00, 0x04});
    const ProgramRun run = vtfont({"info", "good.vtb", "bad.vtb", "good.vtb"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error,
              "vtfont: bad.vtb: its header gives every glyph an empty slot (0 bytes a row, 4 "
              "rows)\n");
    size_t reports = 0;
    for (size_t at = 0; (at = run.standard_output.find("good.vtb\n", at)) != std::string::npos;
         ++at)
        ++reports;
    EXPECT_EQ(reports, 2u);
}

// The bundled samples and what both tools make of them.
TEST_F(Info, DescribesTheSamplesAndTheToolsOutputs) {
    const std::string sample = SAMPLE_DIR "/unifont256.vtb";
    ASSERT_EQ(run_tool(VTB2VTM_PATH, {sample, "out.vtm"}).exit_status, 0);
    ASSERT_EQ(run_tool(VTZOOM_PATH, {sample, "out.vtb", "150"}).exit_status, 0);
    const ProgramRun run =
        vtfont({"info", "--json", SAMPLE_DIR "/unifont96.vtb", sample, "OUT.VTM", "OUT.VTB"});
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    std::vector<nlohmann::json> infos;
    for (size_t at = 0, end; (end = run.standard_output.find('\n', at)) != std::string::npos;
         at = end + 1)
        infos.push_back(nlohmann::json::parse(run.standard_output.substr(at, end - at)));
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0]["glyphs"], 96);
    EXPECT_EQ(infos[1]["glyphs"], 256);
    EXPECT_EQ(infos[2]["fixed_pitch"], true);
    EXPECT_EQ(infos[2]["max_width"], 8);
    EXPECT_EQ(infos[3]["fixed_pitch"], false);
    EXPECT_EQ(infos[3]["max_height"], infos[3]["slot_rows"]);
}

// The factor info names is where vtzoom itself starts to warn.
TEST_F(Info, TheClippingFactorIsWhereTheScalerStartsToClip) {
    write_font("in.vtb", small_font());
    const nlohmann::json info =
        nlohmann::json::parse(vtfont({"info", "--json", "in.vtb"}).standard_output);
    const int factor = info["vtzoom_clipped_from_factor"];
    for (int tried : {factor - 1, factor}) {
        const ProgramRun run = run_tool(VTZOOM_PATH, {"in.vtb", "out.vtb", std::to_string(tried)});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.standard_error.find("clipped") != std::string::npos, tried == factor)
            << tried << ": " << run.standard_error;
    }
}
