/*
 * Runs vtfont info on small fonts built in the code and on the bundled samples, and checks its
 * exit status, warnings and report. Fonts built here are written as files first, since vtfont is
 * given names, then the text report is compared or the JSON one parsed. Where info foretells what
 * vtb2vtm or vtzoom does with a font, some tests run that tool as well and hold both to the same
 * answer. The font builders in the unnamed namespaces serve several tests, so changing one moves
 * the expected numbers in each of them.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

using Info = VtfontTest;

// Two glyphs and a descender: 'A' 3 wide with a blank row under it, so the
// baseline drop is 1; 'g' reaches that row; '!' has ink past its width.
FontPicture small_font() {
    // The strings set a glyph's size: their number is its height, their length its width. All
    // three glyphs are 5 rows tall, and their widths are 3, 2 and 1.
    FontPicture font{.glyphs = {{'A', {".#.", "#.#", "###", "#.#", "..."}},
                                {'g', {"##", "##", ".#", "##", "##"}},
                                {'!', {"#", "#", "#", ".", "#"}}}};
    return font;
}

}  // namespace

// The file size follows from the layout: 2 header bytes, a width and a height byte for each of 96
// codes, then 96 slots of 5 bytes, so 2 + 96 + 96 + 480 = 674. The three glyphs tie for tallest
// and the lowest code, 0x21, is named. Codes without a glyph stay out of the width and height
// ranges, which would otherwise start at 0.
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
                // Lists the 93 codes the font leaves out, 96 less three. The space goes before
                // each code but the first, so the line has no trailing blank to mismatch.
                std::string codes;
                for (int code = 0x20; code <= 0x7F; ++code)
                    if (code != '!' && code != 'A' && code != 'g') {
                        // A space, four characters such as 0x7F and the terminator take 6 bytes.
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
    // The glyphs were pushed in code order from 0, so the index is the code. The blank glyph keeps
    // its width of 4: the font stays fixed pitch and 0x41 is not an empty code, but with no ink
    // there is no baseline to measure, hence the warning and the drop of 0.
    font.glyphs[0x41].rows = {"....", "....", "...."};
    write_font("fixed.vtm", font);
    // The lambda is an argument, so it has read the whole file before write_file starts to replace
    // it.
    write_file("fixed.vtm", [&] {
        std::vector<uint8_t> bytes = read_file("fixed.vtm");
        bytes.insert(bytes.end(), {1, 2, 3});  // left over after the blocks
        return bytes;
    }());
    const ProgramRun run = vtfont({"info", "--json", "fixed.vtm"});
    // A warning alone does not change the exit status, and it goes to standard error, so standard
    // output still parses as JSON.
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
    // The file is built as bytes, not through write_font, so that one width can be altered while
    // the image stays. 'B' is 70 wide, over the converter's limit of 63.
    std::vector<uint8_t> bytes = font_file_bytes(font);
    // Widths follow the 2 header bytes, one a code from 32 on: 'A' is at 2 + 65 - 32 = 35. Its row
    // "#.#" then has ink in the third column, past a width of 1.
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
    // The good font stands on both sides of the refused one, so the second report shows that the
    // run went on. The refusal still makes the exit status 1.
    const ProgramRun run = vtfont({"info", "good.vtb", "bad.vtb", "good.vtb"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.standard_error,
              "vtfont: bad.vtb: its header gives every glyph an empty slot (0 bytes a row, 4 "
              "rows)\n");
    size_t reports = 0;
    // The search resumes one character past the last match's start; from the same place it would
    // find that match again and never end.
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
    // The tools were asked for out.vtm and out.vtb, but their files are opened here by upper-case
    // names, which differ on a case-sensitive file system.
    const ProgramRun run =
        vtfont({"info", "--json", SAMPLE_DIR "/unifont96.vtb", sample, "OUT.VTM", "OUT.VTB"});
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    std::vector<nlohmann::json> infos;
    // With several files, --json prints one object a line, in the order of the arguments, so each
    // line is parsed by itself and infos[2] is the converter's output, infos[3] the scaler's.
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
    // Both sides of the limit are tried: for this font 802 must pass silently and 803 must warn.
    // Clipping is no failure, so both runs exit with 0.
    for (int tried : {factor - 1, factor}) {
        const ProgramRun run = run_tool(VTZOOM_PATH, {"in.vtb", "out.vtb", std::to_string(tried)});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.standard_error.find("clipped") != std::string::npos, tried == factor)
            << tried << ": " << run.standard_error;
    }
}

namespace {

// Glyphs of width 0 whose heights run from 5 to 11: vtb2vtm finds them
// empty but tall.
FontPicture zero_width_tall_font() {
    FontPicture font;
    // Set by hand although no glyph has any width, because a header of 0 bytes a row is refused as
    // giving every glyph an empty slot.
    font.row_bytes = 1;
    for (int height = 5; height <= 11; ++height)
        font.glyphs.push_back({static_cast<uint8_t>('A' + height - 5),
                               std::vector<std::string>(static_cast<size_t>(height), "")});
    return font;
}

// Every glyph 8 wide but those of the codes left empty, as an import makes
// of a font that lacks them.
FontPicture fixed_font_with_empty_codes() {
    FontPicture font;
    // Of the 94 codes in the loop two are skipped; with 0x20 and 0x7F outside it, 4 of the 96
    // codes are empty.
    for (int code = 0x21; code <= 0x7E; ++code)
        if (code != 'q' && code != 'z')
            font.glyphs.push_back({static_cast<uint8_t>(code), {"#......#", ".######."}});
    return font;
}

// The first line of text that has the label after two spaces, indentation included and line end
// left out, or "" if there is none. Text should hold a single font's report, since only the first
// match is returned.
std::string line_of(const std::string& text, const std::string& label) {
    const size_t at = text.find("  " + label);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

}  // namespace

TEST_F(Info, EmptyCodesCountNeitherAgainstAFixedPitchNorForTheHeights) {
    write_font("tall.vtb", zero_width_tall_font());
    write_font("fixed.vtb", fixed_font_with_empty_codes());
    const ProgramRun run = vtfont({"info", "tall.vtb", "fixed.vtb"});
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    // Cut where the second file's name begins, so that line_of cannot take a line from the wrong
    // report.
    const std::string tall = run.standard_output.substr(0, run.standard_output.find("fixed.vtb"));
    const std::string fixed = run.standard_output.substr(tall.size());
    EXPECT_EQ(line_of(tall, "pitch:"), "  pitch:          none, every code is empty");
    EXPECT_EQ(line_of(tall, "widths:"), "  widths:         0 to 0");
    EXPECT_EQ(line_of(tall, "heights:"), "  heights:        5 to 11, tallest 0x47");
    // 0 x 11 lies within 63 x 47, yet it is refused: a common width of 0 leaves nothing to
    // convert.
    EXPECT_EQ(line_of(tall, "vtb2vtm:"),
              "  vtb2vtm:        refuses, common size 0 x 11 (at most 63 x 47)");
    EXPECT_EQ(line_of(fixed, "pitch:"),
              "  pitch:          fixed, every glyph 8 wide (4 codes empty)");
    EXPECT_EQ(line_of(fixed, "widths:"), "  widths:         8 to 8");
    EXPECT_EQ(line_of(fixed, "empty codes:"), "  empty codes:    0x20 0x71 0x7A 0x7F");
}

// What info says of a font's common size and of its conversion is what
// vtb2vtm does with it, for every font these tests use.
TEST_F(Info, AgreesWithTheConverterOnEveryFont) {
    // These fonts sit at the edges: the last code of the 96 alone, a width of 70 over the limit of
    // 63, a height of 48 just over 47, and a full set with glyphs at codes the 96-glyph set lacks.
    FontPicture only_127{.full_set = false, .glyphs = {{127, {"###", "###"}}}};
    FontPicture too_wide{.full_set = false,
                         .glyphs = {{'A', {"#.#"}}, {'B', {std::string(70, '#')}}}};
    FontPicture too_tall{.full_set = false, .glyphs = {{'A', std::vector<std::string>(48, "#")}}};
    FontPicture full_set{.full_set = true, .glyphs = {{0, {"#"}}, {200, {"###", "#.."}}}};
    const std::vector<std::pair<std::string, FontPicture>> pictures = {
        {"small.vtb", small_font()},
        {"tall.vtb", zero_width_tall_font()},
        {"fixed.vtb", fixed_font_with_empty_codes()},
        {"only127.vtb", only_127},
        {"wide.vtb", too_wide},
        {"high.vtb", too_tall},
        {"full.vtb", full_set}};
    std::vector<std::string> fonts = {SAMPLE_DIR "/unifont96.vtb", SAMPLE_DIR "/unifont256.vtb"};
    for (const auto& [name, picture] : pictures) {
        write_font(name, picture);
        fonts.push_back(name);
    }
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        // The "vtb2vtm" part is copied out before the parsed whole, a temporary, is gone.
        const nlohmann::json said =
            nlohmann::json::parse(vtfont({"info", "--json", font}).standard_output)["vtb2vtm"];
        const int width = said["width"], height = said["height"];
        const ProgramRun run = run_tool(VTB2VTM_PATH, {font, "out.vtm"});
        ASSERT_EQ(run.exit_status == 0, said["converts"] == true) << run.standard_error;
        // OUT.VTM is shared by all the fonts, so it is read only after a conversion that
        // succeeded; otherwise it could be an earlier font's.
        if (run.exit_status == 0) {
            const nlohmann::json made =
                nlohmann::json::parse(vtfont({"info", "--json", "OUT.VTM"}).standard_output);
            EXPECT_EQ(made["max_width"], width);
            EXPECT_EQ(made["slot_rows"], height);
        } else {
            // A refusal is worded in one of two ways, and either must name info's size: "(widest
            // 0, tallest 11 pixels)" for tall.vtb, "reach 70 x 1 pixels" for wide.vtb.
            const std::string empty = "(widest " + std::to_string(width) + ", tallest " +
                                      std::to_string(height) + " pixels)";
            const std::string large =
                "reach " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
            EXPECT_TRUE(run.standard_error.find(empty) != std::string::npos ||
                        run.standard_error.find(large) != std::string::npos)
                << run.standard_error;
        }
    }
}

// A font of another format than VTB: its counts, the ranges it covers, its
// sizes and spacing, as text and as JSON.
TEST_F(Info, ReportsAFontOfAnyFormat) {
    // The adjacent 0x41 and 0x42 join into one range while the other two stand alone. The pixel
    // size of 7 is the ascent 5 plus the descent 2, and the unequal advances 5, 5, 7 and 6 make
    // the spacing proportional.
    const SourcePicture font{.ascent = 5,
                             .descent = 2,
                             .glyphs = {{0x41, 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                        {0x42, 5, 0, 0, {"###.", "####"}},
                                        {0x263A, 7, 0, 1, {"#....#", ".####."}},
                                        {0x1F600, 6, 0, 0, {"#"}}}};
    const std::string bdf = bdf_text(font);
    write_file("f.bdf", std::vector<uint8_t>(bdf.begin(), bdf.end()));
    const ProgramRun text = vtfont({"info", "f.bdf"});
    ASSERT_EQ(text.exit_status, 0) << text.standard_error;
    EXPECT_EQ(text.standard_output,
              "f.bdf\n"
              "  glyphs:         4\n"
              "  characters:     4\n"
              "  ranges:         U+0041-U+0042 U+263A U+1F600\n"
              "  ascent:         5\n"
              "  descent:        2\n"
              "  VTB baseline:   the font's own: A stands on it\n"
              "  pixel size:     7\n"
              "  ink heights:    1 to 4\n"
              "  advances:       5 to 7\n"
              "  spacing:        proportional\n");
    const ProgramRun json = vtfont({"info", "--json", "f.bdf"});
    ASSERT_EQ(json.exit_status, 0) << json.standard_error;
    const nlohmann::json parsed = nlohmann::json::parse(json.standard_output);
    // JSON gives ranges as decimal pairs, a lone character as a pair of equal ends: U+263A is
    // [9786,9786].
    EXPECT_EQ(parsed["ranges"], nlohmann::json::parse("[[65,66],[9786,9786],[128512,128512]]"));
    EXPECT_EQ(parsed["max_advance"], 7);
    EXPECT_EQ(parsed["spacing"], "proportional");

    write_file("bad.bdf", std::vector<uint8_t>{'x'});
    const ProgramRun bad = vtfont({"info", "bad.bdf", "f.bdf"});
    EXPECT_EQ(bad.exit_status, 1);
    // rfind from position 0 tests only the start, so the reader's own wording of the reason is
    // left open.
    EXPECT_EQ(bad.standard_error.rfind("vtfont: bad.bdf: ", 0), 0u) << bad.standard_error;
    EXPECT_EQ(bad.standard_output.rfind("f.bdf\n", 0), 0u);
}
