// The command as a whole: its table of subcommands, help, version and the
// conventions of its exit statuses.

#include <string>

#include "testing/vtfont_fixture.h"
#include "vtfont/subcommands.h"

namespace {

using Command = VtfontTest;

// The newline put in front lets the first line match too. An empty line is found only where two
// newlines meet, so empty text has none.
bool has_line(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST_F(Command, HelpListsEverySubcommandAndVersionSaysWhichOneThisIs) {
    for (const char* asking : {"--help", "help", "-h"}) {
        const ProgramRun run = vtfont({asking});
        EXPECT_EQ(run.exit_status, 0) << asking;
        EXPECT_TRUE(run.standard_output.starts_with("usage: vtfont <subcommand>")) << asking;
        // The spaces on both sides make the name match as an entry of the list, not as part of a
        // longer word.
        for (const char* name : {"info", "chart", "render"})
            EXPECT_NE(run.standard_output.find("  " + std::string(name) + " "), std::string::npos)
                << name;
        EXPECT_EQ(run.standard_error, "");
    }
    const ProgramRun version = vtfont({"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.standard_output, "vtfont 1.0\n");

    for (const char* name : {"info", "chart", "render"}) {
        const ProgramRun help = vtfont({name, "--help"});
        EXPECT_EQ(help.exit_status, 0) << name;
        EXPECT_TRUE(help.standard_output.starts_with("usage: vtfont " + std::string(name)))
            << help.standard_output;
    }
}

TEST_F(Command, HelpOfASubcommandIsTheSameByHelpByDashHAndByLongHelp) {
    // The loop walks the program's own table, so a subcommand added there is tested without a
    // change here.
    for (const Subcommand& subcommand : subcommands()) {
        const std::string name = subcommand.name;
        const ProgramRun long_help = vtfont({name, "--help"});
        EXPECT_TRUE(long_help.standard_output.starts_with("usage: vtfont " + name)) << name;
        // The last form puts -h between two operands, and in.vtb does not exist: help has to be
        // answered before any operand is opened.
        for (const std::vector<std::string>& asking : std::vector<std::vector<std::string>>{
                 {"help", name}, {name, "-h"}, {name, "in.vtb", "-h", "out"}}) {
            const ProgramRun run = vtfont(asking);
            EXPECT_EQ(run.exit_status, 0) << asking[0] << " " << asking[1];
            EXPECT_EQ(run.standard_output, long_help.standard_output) << asking[0] << asking[1];
            EXPECT_EQ(run.standard_error, "");
        }
    }
    EXPECT_EQ(vtfont({"help"}).standard_output, vtfont({"--help"}).standard_output);
    EXPECT_TRUE(entries().empty());
}

TEST_F(Command, AWrongCommandLineIsOneLineAndTheUsageWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string complaint;
        std::string usage;
    };
    const std::string command = "vtfont <subcommand> [options] <arguments>";
    const std::string help = "vtfont help [<subcommand>]";
    const std::string info = "vtfont info [--json] FONT...";
    const std::string chart =
        "vtfont chart FONT OUT.png [--scale N] [--columns N] [--range R,...] [--size N] [--face N]";
    // Each case pairs the arguments with the complaint and the usage line that must follow it. A
    // wrong name gets the usage of whoever was asked: 'draw' alone that of the whole command,
    // 'draw' after help that of help. The limits in the last two cases come from chart's calls of
    // option_number, 1 to 8 for the scale and 1 to 64 for the columns.
    const Case cases[] = {
        {{}, "no subcommand given", command},
        {{"draw"}, "'draw' is no subcommand (vtfont --help lists them)", command},
        {{"help", "draw"}, "'draw' is no subcommand (vtfont --help lists them)", help},
        {{"help", "info", "chart"}, "help tells of one subcommand at a time", help},
        {{"info"}, "no font file given", info},
        {{"info", "--yaml", "a.vtb"}, "unknown option '--yaml'", info},
        {{"chart", "a.vtb"}, "a font file and an output are needed", chart},
        {{"chart", "a.vtb", "a.png", "--scale"}, "option '--scale' needs a value", chart},
        {{"chart", "a.vtb", "a.png", "--scale", "9"},
         "--scale takes a whole number from 1 to 8, not '9'",
         chart},
        {{"chart", "a.vtb", "a.png", "--columns", "x"},
         "--columns takes a whole number from 1 to 64, not 'x'",
         chart},
    };
    for (const Case& c : cases) {
        const ProgramRun run = vtfont(c.arguments);
        EXPECT_EQ(run.exit_status, 2) << c.complaint;
        // The whole of standard error is compared, so a second complaint or a stray warning fails
        // the case.
        EXPECT_EQ(run.standard_error, "vtfont: " + c.complaint + "\nusage: " + c.usage + "\n");
        EXPECT_EQ(run.standard_output, "");
    }
    // None of the fonts named above exists, so status 2 also shows that the command line is judged
    // before a font is opened; a font that can't be loaded ends with status 1.
    EXPECT_TRUE(entries().empty());
}

TEST_F(Command, AFontTheLoaderRefusesIsOneLineWithItsReasonAndStatusOne) {
    // One byte is less than the header alone, so loading fails before there is any glyph to look
    // at, and the three subcommands must pass on the same reason.
    write_file("short.vtb", {0x01});
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"info", "short.vtb"},
                                               {"chart", "short.vtb", "out.png"},
                                               {"render", "short.vtb", "A", "out.png"}}) {
        const ProgramRun run = vtfont(arguments);
        EXPECT_EQ(run.exit_status, 1) << arguments[0];
        EXPECT_EQ(run.standard_error,
                  "vtfont: short.vtb: 1 byte, too short for the 2-byte header of a font\n");
        // Standard output may be empty or contain a blank line; has_line is false for empty text,
        // hence the second test.
        EXPECT_TRUE(has_line(run.standard_output, "") || run.standard_output.empty());
    }
    // No out.png may appear, since chart and render fail before they have a picture to write.
    EXPECT_EQ(entries(), std::vector<std::string>{"short.vtb"});
}

// Two ways for an output to fail: the directory is missing, so the file can't be created, or the
// device takes the open but refuses the data, as /dev/full does on Linux with its "no space"
// error.
TEST_F(Command, AnOutputThatCantBeWrittenLeavesNothingBehind) {
    write_font("in.vtb", {.glyphs = {{'A', {"#"}}}});
    write_file("old.png", {'o', 'l', 'd'});
    const ProgramRun into_a_directory = vtfont({"chart", "in.vtb", "missing/out.png"});
    EXPECT_EQ(into_a_directory.exit_status, 1);
    EXPECT_EQ(into_a_directory.standard_error,
              "vtfont: missing/out.png: No such file or directory\n");
    const ProgramRun full = vtfont({"render", "in.vtb", "A", "/dev/full"});
    EXPECT_EQ(full.exit_status, 1);
    EXPECT_EQ(full.standard_error, "vtfont: /dev/full: No space left on device\n");
    // The exact list rules out a partial picture or a leftover temporary file. old.png is named by
    // neither run and must keep its three bytes.
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.vtb", "old.png"}));
    EXPECT_EQ(read_file("old.png"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}
