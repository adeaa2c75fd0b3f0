/*
 * Runs the tool with arguments and limits that make it fail, and with a few that must succeed, and
 * compares exit status, both output streams and the directory afterwards. Standard output carries
 * the banner and one closing line, while the detailed reason goes to standard error. A failed run
 * must leave the directory as it found it, even when it stops after the output was created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/vtzoom_fixture.h"

namespace {

// One 3 x 3 glyph is enough, since these tests judge messages and files, not scaled pixels.
const FontPicture small_font{.glyphs = {{'A', {"###", "#.#", "###"}}}};

// Must match help.syntax in vtzoom_run.cpp word for word.
const std::string usage =
    "Command syntax is:  VTZOOM <vtb_infile> <vtb_outfile> <factor> [<kerning>]";
const std::string bad_factor = "Scaling factor must be greater than zero.";
const std::string no_memory = "Error allocating memory for virtual buffers.";
const std::string bad_kerning = "Kerning must be between 1 and 64.";

}  // namespace

TEST_F(ZoomTest, EachFailureIsOneLineWithStatusOneAndLeavesNoFile) {
    write_input(small_font);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        // Empty when standard error must stay empty.
        std::string reason;  // on standard error, after "vtzoom: "
        std::vector<std::string> environment = {};
    };
    // Ends each reason refuse_buffers gives for a factor out of range; the numbers are its
    // smallest_factor and largest_factor.
    const std::string range = ": use 3 to 1848";
    // The tool checks argument count, adapter, input font, factor, kerning, output file and then
    // buffers, and stops at the first failure. The no_memory cases therefore fail with the output
    // already created, and show that it is discarded. Sizes are cut to whole pixels: factor 2
    // gives 64 * 2 / 100 = 1 by 48 * 2 / 100 = 0.
    const Case cases[] = {
        {{"in.vtb", "out.vtb"}, usage, ""},
        {{"in.vtb", "out.vtb", "100"},
         "This program requires VGA.",
         "the display adapter (VTFONT_ADAPTER=ega) has no 640 x 480 16-colour mode",
         {"VTFONT_ADAPTER=ega"}},
        {{"fonts/missing.vtb", "out.vtb", "100"},
         "Error opening font file fonts/missing.vtb.",
         "fonts/missing.vtb: No such file or directory"},
        {{"in.vtb", "out.vtb", "0"}, bad_factor, "factor 0 is not greater than zero"},
        {{"in.vtb", "out.vtb", "-5"}, bad_factor, "factor -5 is not greater than zero"},
        {{"in.vtb", "out.vtb", "big"}, bad_factor, "factor 'big' is not a whole number"},
        // the factor is checked first
        {{"in.vtb", "out.vtb", "0", "65"}, bad_factor, "factor 0 is not greater than zero"},
        // A zero-sized scaled cell, and cells too large for one block.
        {{"in.vtb", "out.vtb", "1"}, no_memory, "factor 1 makes every glyph 0 x 0 pixels" + range},
        {{"in.vtb", "out.vtb", "2"}, no_memory, "factor 2 makes every glyph 1 x 0 pixels" + range},
        {{"in.vtb", "out.vtb", "1849"},
         no_memory,
         "factor 1849 makes a glyph cell 1183 x 887 pixels, more than a buffer holds" + range},
        // saturates rather than wrapping to 100
        {{"in.vtb", "out.vtb", "65636"}, no_memory, "factor '65636' is far too large" + range},
        {{"in.vtb", "out.vtb", "100", "0"}, bad_kerning, "kerning 0 is not between 1 and 64"},
        {{"in.vtb", "out.vtb", "100", "65"}, bad_kerning, "kerning 65 is not between 1 and 64"},
        {{"in.vtb", "out.vtb", "100", "-1"}, bad_kerning, "kerning -1 is not between 1 and 64"},
        {{"in.vtb", "out.vtb", "100", "x"}, bad_kerning, "kerning 'x' is not a whole number"},
        // before the output is made
        {{"in.vtb", "nodir/out.vtb", "100", "65"},
         bad_kerning,
         "kerning 65 is not between 1 and 64"},
        {{"in.vtb", "nodir/out.vtb", "100"},
         "Error creating font file nodir/OUT.VTB.",
         "nodir/OUT.VTB: No such file or directory"},
    };
    for (const Case& c : cases) {
        ProgramLaunch launch;
        launch.environment = c.environment;
        const ProgramRun run = zoom(c.arguments, launch);
        // The usage case has only two arguments, so there is no factor to label it with.
        const std::string shown = c.arguments.size() > 2 ? c.arguments[2] : "";
        EXPECT_EQ(run.exit_status, 1) << shown;
        EXPECT_EQ(run.standard_output, zoom_banner + c.message + "\n") << shown;
        EXPECT_EQ(run.standard_error, c.reason.empty() ? "" : "vtzoom: " + c.reason + "\n")
            << shown;
        // The input alone may remain: neither an output nor a partly written file.
        EXPECT_EQ(entries(), std::vector<std::string>{"in.vtb"}) << shown;
    }
}

// A number with text after its digits is taken, and the user is told how.
TEST_F(ZoomTest, TrailingTextAfterANumberIsAWarning) {
    write_input(small_font);
    // Reading stops at the first character that is no digit, so 2.5 counts as kerning 2, which is
    // in range, and the run goes on.
    const ProgramRun run = zoom({"in.vtb", "out.vtb", "150x", "2.5"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.standard_output, zoom_banner + "Created scaled font file OUT.VTB.\n");
    EXPECT_EQ(run.standard_error,
              "vtzoom: factor '150x' has trailing characters (read as 150)\n"
              "vtzoom: kerning '2.5' has trailing characters (read as 2)\n");
}

TEST_F(ZoomTest, AFailedRunKeepsTheExistingOutputFile) {
    write_input(small_font);
    const std::vector<uint8_t> old_font = {1, 2, 3};
    // Stored under the upper-cased name, the one the tool writes to when given out.vtb.
    write_file("OUT.VTB", old_font);
    struct Case {
        std::string factor;
        rlim_t file_size_limit;
        std::string message;
    };
    // Factor 1 fails at the buffers, before any font data is written. The 100-byte limit lets the
    // run get as far as writing: the two header bytes and the 96 widths and 96 heights alone take
    // 194 bytes.
    const Case cases[] = {
        {"1", RLIM_INFINITY, no_memory},
        {"100", 100, "Error writing font file OUT.VTB."},  // the disk fills up
    };
    for (const Case& c : cases) {
        ProgramLaunch launch;
        launch.file_size_limit = c.file_size_limit;
        const ProgramRun run = zoom({"in.vtb", "out.vtb", c.factor}, launch);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.standard_output, zoom_banner + c.message + "\n");
        EXPECT_EQ(read_file("OUT.VTB"), old_font);
        // The old font and the input are all that is left, so the failed run's own output is gone.
        EXPECT_EQ(entries(), (std::vector<std::string>{"OUT.VTB", "in.vtb"}));
    }
}

TEST_F(ZoomTest, SuccessNamesTheOutputWithItsLastComponentUpperCased) {
    write_input(small_font);
    std::filesystem::create_directory(directory / "sub");
    // 1848 is the largest factor whose scaled cell fits one block.
    for (const std::string factor : {"100", "1848"}) {
        // At 1848 the scaled cell is 1182 x 887, one column narrower than the 1183 x 887 refused
        // at 1849.
        const ProgramRun run = zoom({"in.vtb", "sub/out.vtb", factor});
        EXPECT_EQ(run.exit_status, 0) << factor;
        EXPECT_EQ(run.standard_output, zoom_banner + "Created scaled font file sub/OUT.VTB.\n");
        // Still sub in lower case: only the last component of the path changes.
        EXPECT_EQ(entries(), (std::vector<std::string>{"in.vtb", "sub"}));
        EXPECT_TRUE(std::filesystem::exists(directory / "sub" / "OUT.VTB"));
        // Removed so that the next factor has to create the file itself to pass the check above.
        std::filesystem::remove(directory / "sub" / "OUT.VTB");
    }
}
