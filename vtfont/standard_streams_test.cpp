// "-" as a subcommand's font or output: standard input read whole and its
// format told by its bytes, standard output given the output's bytes and
// nothing else.

#include <string>
#include <vector>

#include "formats/compression.h"
#include "testing/source_fixtures.h"
#include "testing/vtfont_fixture.h"

namespace {

class StandardStreams : public VtfontTest {
   protected:
    // The sources cover both routes of reading: VTB and VTM fonts for the font library, the others
    // for the table of formats, plain and compressed. The last test lists exactly these five
    // files, so a file added here has to be added there.
    void SetUp() override {
        VtfontTest::SetUp();
        write_font("in.vtb", {.glyphs = {{'A', {".#.", "#.#", "###", "#.#"}},
                                         {'i', {"#", ".", "#", "#"}},
                                         {'H', {"#.#", "###", "#.#", "#.#"}}}});
        const std::string bdf =
            bdf_text({.ascent = 4,
                      .descent = 1,
                      .glyphs = {{0x41, 4, 0, 0, {".#.", "#.#", "###", "#.#"}},
                                 {0x67, 4, 0, -1, {"###", "#.#", "###", "..#", "##."}}}});
        write_file("in.bdf", {bdf.begin(), bdf.end()});
        write_file("in.bdf.gz", gzip(read_file("in.bdf")));
        // A console font, whose baseline is measured from its A.
        write_font("cell.vtm", {.glyphs = {{'A', {".#.", "#.#", "###", "#.#", "..."}},
                                           {'g', {"...", "###", "#.#", "###", "..#"}}}});
        ASSERT_EQ(vtfont({"export", "cell.vtm", "in.psf.gz"}).exit_status, 0);
    }

    // input is the name of a file whose bytes the run gets on standard input, not the bytes
    // themselves.
    ProgramRun vtfont_reading(const std::string& input,
                              const std::vector<std::string>& arguments) const {
        ProgramLaunch launch;
        launch.standard_input = input;
        return run_tool(VTFONT_PATH, arguments, launch);
    }
};

// The search goes on behind the text put in, so a replacement that contains what is looked for is
// not replaced again. from must not be empty: it would be found at every place, without end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(StandardStreams, EverySubcommandReadsStandardInputAsItReadsTheFile) {
    // The same run with the font named, then with "-" reading it: the same
    // output file, and the same lines but for the name.
    struct Case {
        std::string input;
        std::vector<std::string> arguments;  // FONT is "-", OUT "out" or "out.png"
    };
    // The output "out" has no ending, so scale, export and convert need --format. export is also
    // given --name, so that both runs put the same font name in the file, whatever the source is
    // called.
    const Case cases[] = {
        {"in.vtb", {"info", "-"}},
        {"in.vtb", {"info", "--json", "-"}},
        {"in.bdf", {"info", "-"}},
        {"in.bdf.gz", {"info", "-"}},
        {"in.vtb", {"chart", "-", "out.png"}},
        {"in.bdf", {"chart", "-", "out.png"}},
        {"in.vtb", {"render", "-", "HiA", "out.png"}},
        {"in.bdf.gz", {"render", "-", "Ag", "out.png"}},
        {"in.vtb", {"export", "-", "out", "--format", "bdf", "--name", "in"}},
        {"in.bdf", {"import", "-", "out"}},
        {"in.bdf.gz", {"import", "-", "out", "--glyphs", "256"}},
        {"in.bdf", {"scale", "-", "out", "200", "--format", "bdf"}},
        {"in.vtb", {"scale", "-", "out", "150x200", "--format", "vtb"}},
        {"in.psf.gz", {"convert", "-", "out", "--format", "bdf"}},
        {"cell.vtm", {"convert", "-", "out", "--format", "psf"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> named = c.arguments;
        // Turns the arguments into those of the run by name: "-" becomes the input's name, and
        // "out.png" becomes "named.png", so that both outputs lie side by side to be compared.
        for (std::string& argument : named)
            if (argument == "-")
                argument = c.input;
            else if (argument.starts_with("out"))
                argument.replace(0, 3, "named");
        const ProgramRun by_name = vtfont(named);
        const ProgramRun by_input = vtfont_reading(c.input, c.arguments);
        const std::string what = c.arguments[0] + " < " + c.input;
        EXPECT_EQ(by_input.exit_status, by_name.exit_status) << what << by_input.standard_error;
        // The lines of the run by name say "in.vtb" where the other says "-"; with that replaced,
        // they have to be the same.
        EXPECT_EQ(by_input.standard_output, replaced(by_name.standard_output, c.input, "-"))
            << what;
        EXPECT_EQ(by_input.standard_error, replaced(by_name.standard_error, c.input, "-")) << what;
        // info writes no file: its runs are compared by their status and lines alone.
        if (c.arguments[0] != "info") {
            ASSERT_EQ(by_name.exit_status, 0) << what << by_name.standard_error;
            const bool picture = c.arguments[0] == "chart" || c.arguments[0] == "render";
            EXPECT_EQ(read_file(picture ? "out.png" : "out"),
                      read_file(picture ? "named.png" : "named"))
                << what;
        }
    }
}

TEST_F(StandardStreams, EveryOutputWrittenToStandardOutputIsTheFilesBytesAlone) {
    // Each subcommand writing "-" and the same one writing a file; warnings
    // stay on standard error.
    const std::vector<std::vector<std::string>> cases = {
        {"chart", "in.vtb", "-"},
        {"render", "in.vtb", "A\nH", "-", "--scale", "2"},
        {"import", "in.bdf", "-"},
        {"export", "in.vtb", "-", "--format", "otb"},
        {"scale", "in.bdf.gz", "-", "300", "--format", "pcf"},
        {"convert", "in.bdf", "-", "--format", "yaff"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        // The file run needs a name that suits the command: a picture for chart and render, and
        // for the rest an ending that decides nothing, as --format does where a format is to be
        // chosen.
        const std::string file =
            arguments[0] == "chart" || arguments[0] == "render" ? "named.png" : "named.out";
        std::vector<std::string> named = arguments;
        for (std::string& argument : named)
            if (argument == "-") argument = file;
        const ProgramRun to_file = vtfont(named);
        ASSERT_EQ(to_file.exit_status, 0) << arguments[0] << to_file.standard_error;
        const ProgramRun to_output = vtfont(arguments);
        EXPECT_EQ(to_output.exit_status, 0) << arguments[0];
        const std::vector<uint8_t> bytes = read_file(file);
        // Compared as a whole, so a message that strayed into the output would show as extra
        // bytes.
        EXPECT_EQ(to_output.standard_output, std::string(bytes.begin(), bytes.end()))
            << arguments[0];
        // Warnings may name the output, which is "-" in one run and the file in the other.
        EXPECT_EQ(to_output.standard_error, replaced(to_file.standard_error, file, "-"));
    }
    // Shows that at least one case has warnings to compare: if all were silent, equal standard
    // errors would not tell where warnings go.
    EXPECT_FALSE(vtfont({"import", "in.bdf", "-"}).standard_error.empty());  // codes without glyphs
}

TEST_F(StandardStreams, APipeOfSubcommandsGivesWhatTheirFilesGive) {
    ASSERT_EQ(vtfont({"import", "in.bdf.gz", "a.vtb"}).exit_status, 0);
    // The name is given on both routes, since the font reaches export from a.vtb in one and from
    // "-" in the other.
    ASSERT_EQ(vtfont({"export", "a.vtb", "a.pcf", "--name", "piped"}).exit_status, 0);
    // The quotes keep a path with spaces whole for the shell. A pipeline's status is that of its
    // last command, so a failure of import shows in export's status or in the bytes compared at
    // the end.
    const std::string pipeline = std::string("'") + VTFONT_PATH + "' import - - < in.bdf.gz | '" +
                                 VTFONT_PATH + "' export - - --format pcf --name piped > b.pcf";
    ProgramLaunch launch;
    launch.arguments = {"/bin/sh", "-c", pipeline};
    launch.directory = directory.string();
    const ProgramRun run = run_program(launch);
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(read_file("b.pcf"), read_file("a.pcf"));
}

TEST_F(StandardStreams, AnOutputWhoseFormatStandardOutputCannotTellOrHoldIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string complaint;
    };
    // Expected with status 2, as a mistake in the arguments. The BMFont case names its format and
    // so gets further: it fails with status 1, because its page has no place to go.
    const std::string no_ending =
        "vtfont: standard output (-) has no ending to tell the format: name it with --format\n";
    const Case cases[] = {
        {{"export", "in.vtb", "-"}, 2, no_ending},
        {{"scale", "in.vtb", "-", "200"}, 2, no_ending},
        {{"convert", "in.bdf", "-"}, 2, no_ending},
        {{"export", "in.vtb", "-", "--format", "bmfont"},
         1,
         "vtfont: -: the format writes 1 file beside the font, which standard output has no "
         "folder for: name an output file\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = vtfont(c.arguments);
        EXPECT_EQ(run.exit_status, c.status) << c.arguments[0];
        // Only the start is compared, since a usage error says more after its message.
        EXPECT_TRUE(run.standard_error.starts_with(c.complaint)) << run.standard_error;
        EXPECT_EQ(run.standard_output, "");
    }
    // Nothing on standard input is a font too short, named "-".
    const ProgramRun empty = vtfont({"chart", "-", "out.png"});
    EXPECT_EQ(empty.exit_status, 1);
    EXPECT_TRUE(empty.standard_error.starts_with("vtfont: -: ")) << empty.standard_error;
    // The five files of SetUp and nothing else: no refused run left an output, not even the
    // chart's out.png.
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"cell.vtm", "in.bdf", "in.bdf.gz", "in.psf.gz", "in.vtb"}));
}
