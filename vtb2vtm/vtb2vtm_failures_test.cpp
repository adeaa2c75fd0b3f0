// Every way a run can fail: one line after the banner, exit status 1, no
// file left behind and an existing output file untouched.

#include <optional>

#include "testing/vtb2vtm_fixture.h"

namespace {

// One run that must fail: the files and settings it starts from, and the exact text it must print
// on each stream.
struct FailureCase {
    const char* what;
    std::optional<FontPicture> font;  // written as in.vtb unless absent
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    // Cap in bytes on a file the converter writes; RLIM_INFINITY sets none.
    rlim_t file_size_limit;
    const char* message;
    const char* reason;  // on standard error, after "vtb2vtm: "; none when empty
};

// Glyphs two rows high and 0 wide, in slots the font library accepts.
FontPicture zero_width_font() {
    // Empty strings give rows without columns, so row_bytes is set by hand to 1. The font then
    // opens, and the run fails on its width alone, with the height still reported as 2.
    FontPicture font = font_of({{'A', {"", ""}}, {'B', {"", ""}}});
    font.row_bytes = 1;
    return font;
}

// The cases stop convert at its different checks: argument count, adapter, opening the font,
// creating the output, common size, and the final write. The size cases go one pixel past the
// limit in one dimension only, 64 against 63 or 48 against 47. The 100-byte limit is enough to
// fail because even a 1 x 1 font needs 2 + 96 * 3 = 290 bytes.
const FailureCase failure_cases[] = {
    {"one argument",
     font_of({{'A', {"#"}}}),
     {"in.vtb"},
     {},
     RLIM_INFINITY,
     "Command syntax is:  VTB2VTM <vtb_file> <vtm_file>",
     ""},
    {"no VGA",
     font_of({{'A', {"#"}}}),
     {"in.vtb", "out.vtm"},
     {"VTFONT_ADAPTER=vga-mono"},
     RLIM_INFINITY,
     "This program requires VGA.",
     "the display adapter (VTFONT_ADAPTER=vga-mono) has no 640 x 480 16-colour mode"},
    {"missing input",
     std::nullopt,
     {"in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Error opening font file in.vtb.",
     "in.vtb: No such file or directory"},
    {"missing input in a directory",
     std::nullopt,
     {"fonts/in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Error opening font file fonts/in.vtb.",
     "fonts/in.vtb: No such file or directory"},
    {"output in a missing directory",
     font_of({{'A', {"#"}}}),
     {"in.vtb", "missing/out.vtm"},
     {},
     RLIM_INFINITY,
     "Error creating fixed pitch font file missing/OUT.VTM.",
     "missing/OUT.VTM: No such file or directory"},
    {"only code 127, which measures nothing",
     font_of({{127, {"###", "###"}}}),
     {"in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Font file in.vtb has no glyphs to convert.",
     "in.vtb: every glyph is empty (widest 0, tallest 0 pixels)"},
    {"glyphs of width 0",
     zero_width_font(),
     {"in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Font file in.vtb has no glyphs to convert.",
     "in.vtb: every glyph is empty (widest 0, tallest 2 pixels)"},
    {"a glyph 64 wide",
     font_of({{'A', {std::string(64, '#')}}}),
     {"in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Font file in.vtb has glyphs too large to convert.",
     "in.vtb: its glyphs reach 64 x 1 pixels, more than the 63 x 47 of a cell"},
    {"a glyph 48 high",
     font_of({{'A', std::vector<std::string>(48, "#")}}),
     {"in.vtb", "out.vtm"},
     {},
     RLIM_INFINITY,
     "Font file in.vtb has glyphs too large to convert.",
     "in.vtb: its glyphs reach 1 x 48 pixels, more than the 63 x 47 of a cell"},
    {"a disk too small for the output",
     font_of({{'A', {"#"}}}),
     {"in.vtb", "out.vtm"},
     {},
     100,
     "Error writing fixed pitch font file OUT.VTM.",
     "OUT.VTM: File too large"},
};

}  // namespace

// Makes each run twice, without and with an earlier OUT.VTM, since a failure must neither create
// that file nor change it.
TEST_F(ConverterTest, FailuresPrintOneLineAndLeaveNothingBehind) {
    const std::vector<uint8_t> old_output = {'o', 'l', 'd'};
    for (const FailureCase& failure : failure_cases) {
        for (bool output_exists : {false, true}) {
            SCOPED_TRACE(std::string(failure.what) + (output_exists ? ", OUT.VTM exists" : ""));
            // All cases share the fixture's one directory, so leftovers of the run before would
            // appear in this run's listing.
            for (const auto& entry : std::filesystem::directory_iterator(directory))
                std::filesystem::remove_all(entry);
            std::vector<std::string> expected_entries;
            // Without a font no in.vtb is written, which is what makes the missing-input cases
            // fail on opening.
            if (failure.font) {
                write_font("in.vtb", *failure.font);
                expected_entries.push_back("in.vtb");
            }
            if (output_exists) {
                write_file("OUT.VTM", old_output);
                // The listing is compared in order, and upper-case OUT.VTM comes before in.vtb.
                expected_entries.insert(expected_entries.begin(), "OUT.VTM");
            }
            // A new launch for each run keeps the adapter setting and the file limit of one case
            // out of the next.
            ProgramLaunch launch;
            launch.environment = failure.environment;
            launch.file_size_limit = failure.file_size_limit;

            ProgramRun run = convert(failure.arguments, launch);

            EXPECT_EQ(run.exit_status, 1);
            // Equality, not a search, so a second message or a success line would also fail the
            // test.
            EXPECT_EQ(run.standard_output, converter_banner + failure.message + "\n");
            // An empty reason demands an empty standard error, without even the program's prefix.
            EXPECT_EQ(run.standard_error,
                      *failure.reason ? std::string("vtb2vtm: ") + failure.reason + "\n" : "");
            // A partial or temporary output left behind would show up here as an extra name.
            EXPECT_EQ(entries(), expected_entries);
            if (output_exists) {
                // This matters most in the size-limited case, which fails only after the output
                // was created and the glyphs converted.
                EXPECT_EQ(read_file("OUT.VTM"), old_output);
            }
        }
    }
}
