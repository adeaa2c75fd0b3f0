// Whatever input, output place or number a tool is given, the run ends with
// the right line and exit status, leaves no partial file and loses no
// existing one. Every case runs for both tools.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "formats/compression.h"
#include "formats/format_table.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/font_fixtures.h"
#include "testing/tool_test.h"

namespace fs = std::filesystem;

namespace {

// One row describes a tool, and each TEST_P below runs once per row. The three message fields stop
// before the file name; about_output adds the name and the full stop, so a row must hold neither.
struct Tool {
    const char* name;
    const char* program;
    std::vector<std::string> numbers;  // the arguments of a good run after the two file names
    const char* output;                // as given; the tool upper-cases it
    const char* final_output;
    const char* create_error;  // the messages about the output, before its name
    const char* write_error;
    const char* created;
};

// final_output has to be the upper-cased spelling of output, kept in step by hand. The tests list
// it before "in.vtb" when they compare entries(), which works because capitals sort before small
// letters in byte order; a name starting with a small letter could break those comparisons.
const Tool tools[] = {
    {"vtb2vtm",
     VTB2VTM_PATH,
     {},
     "out.vtm",
     "OUT.VTM",
     "Error creating fixed pitch font file",
     "Error writing fixed pitch font file",
     "Created fixed pitch font file"},
    {"vtzoom",
     VTZOOM_PATH,
     {"100"},
     "out.vtb",
     "OUT.VTB",
     "Error creating font file",
     "Error writing font file",
     "Created scaled font file"},
};

// Test names and messages show the tool by its name.
void PrintTo(const Tool& tool, std::ostream* out) { *out << tool.name; }

// The smallest fonts of either kind: every glyph slot one byte.
FontPicture small_font(bool full_set) {
    // full_set chooses between a font of 256 glyphs and one of 96; the two drawn glyphs are the
    // same in both. The tests count on the resulting sizes, 770 and 290 bytes.
    return {.full_set = full_set, .glyphs = {{'A', {"#"}}, {'_', {"##"}}}};
}

// Three bytes that no successful run could write, so comparing with them shows whether a file
// standing under the output name was touched.
const std::vector<uint8_t> old_output = {'o', 'l', 'd'};

// A closing newline adds no empty line at the end, but blank lines in between count: "a\n\nb\n"
// gives three. A missing last newline therefore goes unnoticed here, and an empty text gives an
// empty vector, on which back() must not be called.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FailureMatrix : public ToolTest, public ::testing::WithParamInterface<Tool> {
   protected:
    const Tool& tool() const { return GetParam(); }

    // The tool on input and output, then numbers (the tool's good ones
    // when none are given).
    ProgramRun run(const std::string& input, const std::string& output,
                   const std::vector<std::string>* numbers = nullptr,
                   ProgramLaunch launch = {}) const {
        // A null numbers takes the tool's own good ones, while a pointer to an empty vector passes
        // none at all; the two differ for vtzoom, whose row holds "100".
        std::vector<std::string> arguments = {input, output};
        const std::vector<std::string>& after = numbers ? *numbers : tool().numbers;
        arguments.insert(arguments.end(), after.begin(), after.end());
        return run_tool(tool().program, arguments, std::move(launch));
    }

    void clear_directory() const {
        for (const auto& entry : fs::directory_iterator(directory)) {
            // Emptying a directory needs write and search permission on it, so the owner's rights
            // are added before the removal; add leaves the other mode bits as they were.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            fs::remove_all(entry.path());
        }
    }

    // The banner's three lines, then the message as the one line of its own;
    // after a failure, its reason as the one line on standard error.
    void expect_ending(const ProgramRun& run, int status, const std::string& message,
                       const std::string& reason = "") const {
        // These are EXPECTs, so one wrong ending reports status, lines and reason together and the
        // calling test goes on to its checks of the files left behind.
        EXPECT_EQ(run.exit_status, status);
        const std::vector<std::string> lines = lines_of(run.standard_output);
        EXPECT_EQ(lines.size(), 4u) << run.standard_output;
        // A tool that dies before printing anything leaves no lines, and back() on an empty vector
        // is undefined.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back(), message);
        }
        // The reason has to be all of standard error: for vtzoom, "in.vtb: Permission denied"
        // becomes "vtzoom: in.vtb: Permission denied" and a newline. After a success standard
        // error is not looked at, so a test that wants it empty must check that itself.
        if (status != 0) {
            EXPECT_EQ(run.standard_error, std::string(tool().name) + ": " + reason + "\n");
        }
    }

    // The input's name is the one given.
    std::string opening_error(const std::string& name) const {
        return "Error opening font file " + name + ".";
    }
    // "Created scaled font file" and "OUT.VTB" give "Created scaled font file OUT.VTB."
    std::string about_output(const char* message, const std::string& name) const {
        return std::string(message) + " " + name + ".";
    }
};

// GoogleTest puts this after the test's name, as in
// BothTools/FailureMatrix.AnUnreadableFileIsRefused/vtzoom. It accepts only letters, digits and
// underscores there, and the names must differ, so a new tool's name has to keep to that.
std::string tool_name(const ::testing::TestParamInfo<Tool>& info) { return info.param.name; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothTools, FailureMatrix, ::testing::ValuesIn(tools), tool_name);

TEST_P(FailureMatrix, EveryTruncationOfAFontIsRefusedAndTheOutputKept) {
    for (bool full_set : {false, true}) {
        const std::vector<uint8_t> font = font_file_bytes(small_font(full_set));
        // Three bytes a glyph, one of them the slot, after the 2-byte header: 2 + 256 * 3 = 770
        // and 2 + 96 * 3 = 290. The reasons expected below spell out both totals, so the test
        // stops here if the fixture's font ever changes size.
        ASSERT_EQ(font.size(), full_set ? 2u + 256 * 3 : 2u + 96 * 3);
        for (size_t length = 0; length < font.size(); ++length) {
            SCOPED_TRACE((full_set ? "256 glyphs, " : "96 glyphs, ") + std::to_string(length) +
                         " bytes");
            // Input and old output are both written anew for each length, so a round that wrongly
            // replaced the output can't colour the next one.
            write_file("in.vtb", std::vector<uint8_t>(font.begin(), font.begin() + length));
            write_file(tool().final_output, old_output);
            const ProgramRun result = run("in.vtb", tool().output);
            const std::string needed = full_set ? "770 for 256 glyphs" : "290 for 96 glyphs";
            // From 2 bytes on the header is whole and the size it calls for can be named: 289
            // bytes of the smaller font give "289 bytes, but its header needs 290 for 96 glyphs".
            const std::string reason =
                length == 0   ? "empty, not even the 2-byte header of a font"
                : length == 1 ? "1 byte, too short for the 2-byte header of a font"
                              : std::to_string(length) + " bytes, but its header needs " + needed;
            expect_ending(result, 1, opening_error("in.vtb"), "in.vtb: " + reason);
            EXPECT_EQ(read_file(tool().final_output), old_output);
            // An exact list of names, so a temporary file left behind fails the test as surely as
            // a missing output.
            EXPECT_EQ(entries(), (std::vector<std::string>{tool().final_output, "in.vtb"}));
            // Leaves the whole test, the second font included; otherwise one fault could be
            // reported for up to 1060 lengths.
            if (HasFailure()) return;  // one truncation's report is enough
        }
        // The whole file, for contrast, is a font.
        write_file("in.vtb", font);
        // The old output of the last round still stands here, so this run also has to replace an
        // existing file.
        expect_ending(run("in.vtb", tool().output), 0,
                      about_output(tool().created, tool().final_output));
    }
}

TEST_P(FailureMatrix, InputsThatAreNoFontFileAreRefused) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& input);  // makes in.vtb, or nothing
        const char* reason;
    };
    // An ordinary open of the pipe would wait for a writer for ever, so that case also shows that
    // the run ends. /proc/self is resolved by whichever process opens the link, so the tool reads
    // its own memory from address 0, where nothing is mapped, and the read fails.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"a directory", [](const fs::path& input) { fs::create_directory(input); },
         "Is a directory"},
        {"a named pipe nobody writes to",
         [](const fs::path& input) { ::mkfifo(input.c_str(), 0600); },
         "empty, not even the 2-byte header of a font"},
        // Reads of it fail, also for root, whom file modes don't stop.
        {"a file whose reads fail",
         [](const fs::path& input) { fs::create_symlink("/proc/self/mem", input); },
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes in.vtb as another kind of thing, and neither mkfifo nor create_symlink
        // replaces a name that already exists.
        clear_directory();
        c.make(directory / "in.vtb");
        // symlink_status looks at the entry itself and not at what a link leads to, so the link
        // counts as made. The missing input leaves only the output in the directory, the other
        // cases leave two entries.
        const bool made =
            fs::symlink_status(directory / "in.vtb").type() != fs::file_type::not_found;
        write_file(tool().final_output, old_output);
        expect_ending(run("in.vtb", tool().output), 1, opening_error("in.vtb"),
                      std::string("in.vtb: ") + c.reason);
        EXPECT_EQ(read_file(tool().final_output), old_output);
        EXPECT_EQ(entries().size(), made ? 2u : 1u);
    }
}

// A font of another format, as every writer of the table makes it, is
// named by its format and the command that makes a VTB font of it, plain or
// gzipped; another compression is to be unpacked first.
TEST_P(FailureMatrix, AFontOfAnotherFormatIsNamedWithWhatMakesAVtbFontOfIt) {
    BitmapFont font =
        bitmap_font_of({.ascent = 14,
                        .descent = 2,
                        .glyphs = {{'A', 8, 0, 0, {"..##....", ".#..#...", "######.."}}}});
    font.glyphs.front().code = 'A';  // for the formats of codes
    const std::string advice = ", not a VTB font: `vtfont import` makes one";
    // Gives the bytes a format's writer makes, without touching the disk. Files that a format
    // writes beside its main one are caught in companions and dropped on return, so the tools are
    // given the main file alone.
    auto written = [&](const FontFormat& format, const std::string& name) {
        std::vector<uint8_t> bytes;
        CompanionFiles companions;
        write_font(format, memory_sink(bytes), font,
                   {.out_name = name, .companions = companion_writer(companions)});
        return bytes;
    };
    int named = 0;
    for (const FontFormat& format : font_formats()) {
        // Only a format that can be both written here and recognised by the tools can show the
        // message.
        if (!format.recognises || !format.write) continue;
        SCOPED_TRACE(format.name);
        // Names are compared as text, through std::string, and not as pointers. Each format that
        // gets this far needs an entry of the same name in format_magics(), whose called is the
        // wording the tools print; the check for end() comes before that entry is used.
        const auto magic = std::find_if(
            format_magics().begin(), format_magics().end(),
            [&](const FormatMagic& each) { return std::string(each.name) == format.name; });
        ASSERT_NE(magic, format_magics().end());
        const std::string name = std::string("in.") + format.name;
        write_file(name, written(format, name));
        expect_ending(run(name, tool().output), 1, opening_error(name),
                      name + ": it is " + magic->called + advice);
        ++named;
    }
    // Without a least count the test would still pass if the filter above came to skip every
    // format.
    EXPECT_GE(named, 8);

    // Only the .gz in the name sets this call apart from those in the loop, so the gzip layer the
    // message speaks of has to come from out_name.
    write_file("in.pcf.gz", written(*format_named("pcf"), "in.pcf.gz"));
    expect_ending(run("in.pcf.gz", tool().output), 1, opening_error("in.pcf.gz"),
                  "in.pcf.gz: it is a PCF font compressed with gzip" + advice);
    // A VTB font gzipped, and magic alone of the compressions nothing here reads.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } packed[] = {
        {"in.vtb.gz", gzip(font_file_bytes(small_font(false))), "compressed with gzip"},
        {"in.vtb.xz", {0xfd, '7', 'z', 'X', 'Z', 0, 0, 4}, "compressed with xz"},
        {"in.vtb.zst", {0x28, 0xb5, 0x2f, 0xfd, 0, 0}, "compressed with zstd"},
        {"in.vtb.bz2", {'B', 'Z', 'h', '9', '1', 'A'}, "compressed with bzip2"},
    };
    // The gzipped PCF font above is named by its inner format and gets the import advice; a
    // gzipped VTB font needs no conversion, so it is only to be unpacked, like the compressions
    // that aren't read.
    for (const auto& each : packed) {
        write_file(each.name, each.bytes);
        expect_ending(run(each.name, tool().output), 1, opening_error(each.name),
                      std::string(each.name) + ": it is " + each.reason + ": unpack it first");
    }
    // A VTB header that is gzip's magic, with no gzip stream after it.
    write_file("magic.vtb", {0x1f, 0x8b, 1, 2});
    // The two magic bytes taken as a header are 31 and 139: 31 * 139 = 4309 bytes a slot, and with
    // the 2 further bytes each glyph takes, 2 + 96 * 4311 = 413,858. So gzip's magic alone must
    // not make the file count as compressed.
    expect_ending(run("magic.vtb", tool().output), 1, opening_error("magic.vtb"),
                  "magic.vtb: 4 bytes, but its header needs 413,858 for 96 glyphs");
    // No old output was put there in this test, so the mere existence of the file would mean that
    // a refused input had been written out.
    EXPECT_FALSE(fs::exists(directory / tool().final_output));
}

TEST_P(FailureMatrix, AnUnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
    write_file("in.vtb", font_file_bytes(small_font(false)));
    // The test's teardown can still delete the file, since removing a name asks for permission on
    // the directory and not on the file.
    fs::permissions(directory / "in.vtb", fs::perms::none);
    expect_ending(run("in.vtb", tool().output), 1, opening_error("in.vtb"),
                  "in.vtb: Permission denied");
    EXPECT_EQ(entries(), std::vector<std::string>{"in.vtb"});
}

TEST_P(FailureMatrix, AnOutputThatCantBeMadeIsRefusedAndNothingIsLeft) {
    struct Case {
        const char* output;
        const char* shown;
        const char* reason;
    };
    // Only the last part of a path is upper-cased: "missing/out.x" is shown as "missing/OUT.X".
    // "dir" becomes "DIR" and so meets the directory made below. The empty name stays empty, which
    // leaves "Error creating font file ." from vtzoom and a reason that starts with its own colon.
    const Case cases[] = {
        {"missing/out.x", "missing/OUT.X", "No such file or directory"},
        {"in.vtb/out.x", "in.vtb/OUT.X", "Not a directory"},  // below a file
        // where not even root may create files
        {"/proc/out.x", "/proc/OUT.X", "No such file or directory"},
        {"", "", "No such file or directory"},
        {"dir", "DIR", "Is a directory"},  // a directory of the name stands there
        {"DIR/", "DIR/", "Is a directory"},
    };
    write_file("in.vtb", font_file_bytes(small_font(false)));
    fs::create_directory(directory / "DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        expect_ending(run("in.vtb", c.output), 1, about_output(tool().create_error, c.shown),
                      std::string(c.shown) + ": " + c.reason);
        // Checked after each case, both beside the input and inside DIR, because a temporary file
        // could be left in either place.
        EXPECT_EQ(entries(), (std::vector<std::string>{"DIR", "in.vtb"}));
        EXPECT_TRUE(fs::is_empty(directory / "DIR"));
    }
}

TEST_P(FailureMatrix, AnExistingOutputWithoutWritePermissionIsKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes files whatever their mode";
    write_file("in.vtb", font_file_bytes(small_font(false)));
    write_file(tool().final_output, old_output);
    // Renaming a finished file over this one would need permission on the directory only and would
    // succeed. The expected refusal therefore holds the tools to the mode of the file itself.
    fs::permissions(directory / tool().final_output, fs::perms::owner_read);
    expect_ending(run("in.vtb", tool().output), 1,
                  about_output(tool().create_error, tool().final_output),
                  std::string(tool().final_output) + ": Permission denied");
    EXPECT_EQ(read_file(tool().final_output), old_output);
    EXPECT_EQ(entries(), (std::vector<std::string>{tool().final_output, "in.vtb"}));
}

TEST_P(FailureMatrix, AnOutputInADirectoryWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in directories whatever their mode";
    write_file("in.vtb", font_file_bytes(small_font(false)));
    fs::create_directory(directory / "locked");
    // Read and search permission let the directory be listed and its names looked up, so is_empty
    // below works, while creating a file in it fails.
    fs::permissions(directory / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    expect_ending(run("in.vtb", "locked/out.x"), 1,
                  about_output(tool().create_error, "locked/OUT.X"),
                  "locked/OUT.X: Permission denied");
    EXPECT_TRUE(fs::is_empty(directory / "locked"));
    // Had a run left a file in there, removing it would need write permission on the directory, so
    // the rights are given back before the teardown. The checks above are EXPECTs, so this line is
    // reached even when they fail.
    fs::permissions(directory / "locked", fs::perms::owner_all);
}

TEST_P(FailureMatrix, AFailedWriteKeepsWhatStoodUnderTheOutputName) {
    write_file("in.vtb", font_file_bytes(small_font(false)));
    write_file(tool().final_output, old_output);
    ProgramLaunch full_disk;
    // Both tools write at least 290 bytes for this font, so a limit of 100 is met in the middle of
    // the output, after it was created: the write message is due, not the create one. The reason
    // is the size limit's "File too large", not that of a full disk.
    full_disk.file_size_limit = 100;
    expect_ending(run("in.vtb", tool().output, nullptr, full_disk), 1,
                  about_output(tool().write_error, tool().final_output),
                  std::string(tool().final_output) + ": File too large");
    EXPECT_EQ(read_file(tool().final_output), old_output);
    EXPECT_EQ(entries(), (std::vector<std::string>{tool().final_output, "in.vtb"}));
}

TEST_P(FailureMatrix, TheOutputNamedAsTheInputReplacesItOnlyOnSuccess) {
    const std::vector<uint8_t> font = font_file_bytes(small_font(false));
    // The input already bears the upper-cased name, so the output "in.vtb" becomes the very file
    // being read. The failing run comes first, as the successful one uses up the input.
    write_file("IN.VTB", font);
    ProgramLaunch full_disk;
    full_disk.file_size_limit = 100;
    expect_ending(run("IN.VTB", "in.vtb", nullptr, full_disk), 1,
                  about_output(tool().write_error, "IN.VTB"), "IN.VTB: File too large");
    EXPECT_EQ(read_file("IN.VTB"), font);
    EXPECT_EQ(entries(), std::vector<std::string>{"IN.VTB"});

    expect_ending(run("IN.VTB", "in.vtb"), 0, about_output(tool().created, "IN.VTB"));
    EXPECT_EQ(entries(), std::vector<std::string>{"IN.VTB"});
    const std::vector<uint8_t> written = read_file("IN.VTB");
    // Even vtzoom at factor 100 is not expected to give the font back byte for byte, so a
    // difference shows that the file really was replaced.
    EXPECT_NE(written, font);
    EXPECT_GE(written.size(), 2u + 96 * 3);
}

namespace {

// Without a parameter, since vtzoom is the one tool of the table that takes numbers.
class ScalerNumbers : public ToolTest {};

}  // namespace

TEST_F(ScalerNumbers, SignsBlanksHugeValuesAndEmptyTextsEndAsTheyShould) {
    const std::string ok = "Created scaled font file OUT.VTB.";
    const std::string bad_factor = "Scaling factor must be greater than zero.";
    const std::string bad_kerning = "Kerning must be between 1 and 64.";
    const std::string no_memory = "Error allocating memory for virtual buffers.";
    const std::string huge = "99999999999999999999";
    struct Case {
        std::vector<std::string> numbers;  // factor, and kerning when given
        std::string message;
        std::string reason;  // on standard error after a failure, after "vtzoom: "
    };
    const std::string not_whole = " is not a whole number";
    // Blanks around a number and one sign right before it are taken; a sign followed by a blank or
    // a second sign is not. Text that is no number is quoted in the reason, a number out of range
    // is shown by its value, held to 16 bits: huge turns into 32767 or -32768. That is why a huge
    // factor passes the test for greater than zero and fails only over memory.
    const Case cases[] = {
        {{"+100"}, ok, ""},
        {{" 100"}, ok, ""},
        {{"\t100"}, ok, ""},
        {{" \t+100", "\t+2"}, ok, ""},
        {{"100 ", " 64 "}, ok, ""},
        {{"-100"}, bad_factor, "factor -100 is not greater than zero"},
        {{""}, bad_factor, "factor ''" + not_whole},
        {{" \t"}, bad_factor, "factor ' \t'" + not_whole},
        {{"+"}, bad_factor, "factor '+'" + not_whole},
        {{"- 100"}, bad_factor, "factor '- 100'" + not_whole},
        {{"+-100"}, bad_factor, "factor '+-100'" + not_whole},
        {{"-" + huge}, bad_factor, "factor -32768 is not greater than zero"},
        // the largest factor, far too large a cell
        {{huge}, no_memory, "factor '" + huge + "' is far too large: use 3 to 1848"},
        {{"100", ""}, bad_kerning, "kerning ''" + not_whole},
        {{"100", " \t"}, bad_kerning, "kerning ' \t'" + not_whole},
        {{"100", "-2"}, bad_kerning, "kerning -2 is not between 1 and 64"},
        {{"100", huge}, bad_kerning, "kerning 32767 is not between 1 and 64"},
        {{"100", "-" + huge}, bad_kerning, "kerning -32768 is not between 1 and 64"},
    };
    write_file("in.vtb", font_file_bytes(small_font(false)));
    for (const Case& c : cases) {
        SCOPED_TRACE("factor \"" + c.numbers[0] + "\"" +
                     (c.numbers.size() > 1 ? ", kerning \"" + c.numbers[1] + "\"" : ""));
        // A case that succeeds replaces this file, so it is put back for each one.
        write_file("OUT.VTB", old_output);
        std::vector<std::string> arguments = {"in.vtb", "out.vtb"};
        arguments.insert(arguments.end(), c.numbers.begin(), c.numbers.end());
        const ProgramRun result = run_tool(VTZOOM_PATH, arguments);
        const bool succeeds = c.message == ok;
        EXPECT_EQ(result.exit_status, succeeds ? 0 : 1);
        EXPECT_EQ(lines_of(result.standard_output).size(), 4u);
        // Asks for the message as a whole line with its closing newline, which lines_of would not
        // miss.
        EXPECT_TRUE(result.standard_output.ends_with("\n" + c.message + "\n"))
            << result.standard_output;
        EXPECT_EQ(result.standard_error, succeeds ? "" : "vtzoom: " + c.reason + "\n");
        // Checks both ways at once: after a failure the old bytes must still be there, after a
        // success they must be gone.
        EXPECT_EQ(read_file("OUT.VTB") == old_output, !succeeds);
        EXPECT_EQ(entries(), (std::vector<std::string>{"OUT.VTB", "in.vtb"}));
    }
}

// An argument past the kerning is refused as too few are, with the syntax
// line, before any work.
TEST_F(ScalerNumbers, AnArgumentTooManyIsRefusedWithTheSyntaxLine) {
    write_file("in.vtb", font_file_bytes(small_font(false)));
    // Factor 150 and kerning 3 are both good, so only the number of arguments can be the reason
    // for the refusal.
    const ProgramRun result = run_tool(VTZOOM_PATH, {"in.vtb", "out.vtb", "150", "3", "extra"});
    EXPECT_EQ(result.exit_status, 1);
    const std::vector<std::string> lines = lines_of(result.standard_output);
    ASSERT_EQ(lines.size(), 4u) << result.standard_output;
    EXPECT_EQ(lines.back(),
              "Command syntax is:  VTZOOM <vtb_infile> <vtb_outfile> <factor> [<kerning>]");
    EXPECT_EQ(result.standard_error,
              "vtzoom: 5 arguments, where at most 4 are taken (the first too many: 'extra')\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"in.vtb"});
}

// A device or a named pipe is written as given: no upper-cased name, no
// temporary file, and its errors still end the run.
TEST_P(FailureMatrix, DevicesAndPipesAreWrittenAsGiven) {
    write_file("in.vtb", font_file_bytes(small_font(false)));
    expect_ending(run("in.vtb", "/dev/null"), 0, about_output(tool().created, "/dev/null"));
    // /dev/full opens like any device and fails only when written to, hence the write message and
    // not the create one.
    expect_ending(run("in.vtb", "/dev/full"), 1, about_output(tool().write_error, "/dev/full"),
                  "/dev/full: No space left on device");

    // An ordinary run gives the bytes to compare with; its file is removed again so that the list
    // of entries at the end holds.
    expect_ending(run("in.vtb", tool().output), 0,
                  about_output(tool().created, tool().final_output));
    const std::vector<uint8_t> as_a_file = read_file(tool().final_output);
    fs::remove(directory / tool().final_output);
    ASSERT_EQ(::mkfifo((directory / "pipe").c_str(), 0600), 0);
    std::vector<uint8_t> through_the_pipe;
    // Opening a pipe for writing waits for a reader, and run returns only when the tool has ended,
    // so the reader must be started first and on a thread of its own. Its result may be read only
    // after join.
    std::thread reader([&] { through_the_pipe = read_file("pipe"); });
    expect_ending(run("in.vtb", "pipe"), 0, about_output(tool().created, "pipe"));
    reader.join();
    EXPECT_EQ(through_the_pipe, as_a_file);
    EXPECT_EQ(entries(), (std::vector<std::string>{"in.vtb", "pipe"}));
}

// --help and --version answer only as the one argument; anything else keeps
// the usage line and status 1.
TEST_P(FailureMatrix, HelpAndVersionAnswerAloneAndNothingElseChanges) {
    // The name is turned into a std::string because comparing two char pointers would compare
    // addresses.
    const std::string version =
        tool().name == std::string("vtzoom") ? "VTZOOM  Version 1.0" : "VTB2VTM  Version 1.0";
    const ProgramRun answered_version = run_tool(tool().program, {"--version"});
    EXPECT_EQ(answered_version.exit_status, 0);
    EXPECT_EQ(answered_version.standard_output, version + "\n");

    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const ProgramRun help = run_tool(tool().program, {asked});
        EXPECT_EQ(help.exit_status, 0);
        const std::vector<std::string> lines = lines_of(help.standard_output);
        ASSERT_GT(lines.size(), 8u);
        EXPECT_EQ(lines[0], version);
        EXPECT_TRUE(lines[3].starts_with("Command syntax is:  ")) << lines[3];
        EXPECT_NE(help.standard_output.find("VTFONT_SNAPSHOTS"), std::string::npos);
        EXPECT_EQ(help.standard_error, "");
    }

    // The options are matched exactly, capitals included, so these two count as a wrong number of
    // arguments.
    for (const char* alone : {"--HELP", "-v"}) {
        const ProgramRun usage = run_tool(tool().program, {alone});
        EXPECT_EQ(usage.exit_status, 1) << alone;
        EXPECT_TRUE(lines_of(usage.standard_output).back().starts_with("Command syntax is:"))
            << alone;
    }
    EXPECT_TRUE(entries().empty());
}

// A name that already names something other than a file is taken as it is,
// never upper-cased into a stray file beside it: a descriptor of the run
// (/dev/stdout, /dev/fd/N) gets the font after the tool's lines so far, as a
// shell's redirection would, a link to a pipe writes into the pipe, and a
// directory is refused before any work.
TEST_P(FailureMatrix, ANameThatNamesSomethingOtherThanAFileIsTakenAsItIs) {
    write_file("in.vtb", font_file_bytes(small_font(false)));
    const std::string plain = run("in.vtb", tool().output).standard_output;
    const std::vector<uint8_t> font = read_file(tool().final_output);
    ASSERT_FALSE(font.empty());
    fs::remove(directory / tool().final_output);
    // Cuts the last line off. The search starts before the closing newline and finds the one that
    // ends the line before: in "a\nb\nc\nd\n", 8 characters, it starts at 6, finds 5 and keeps the
    // first 6.
    const std::string banner = plain.substr(0, plain.rfind('\n', plain.size() - 2) + 1);
    const auto success_line = [&](const std::string& name) {
        return about_output(tool().created, name) + "\n";
    };
    // Where the tool's lines and the font go to one place.
    const auto banner_font_and_line = [&](const std::string& name) {
        // The font lies between the banner and the success line, so the tool's earlier lines must
        // have left its buffer before the font goes out through the same descriptor.
        return banner + std::string(font.begin(), font.end()) + success_line(name);
    };
    const auto as_text = [](const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };

    // expect_ending would not do here, as the font's bytes are part of standard output and upset
    // its count of lines.
    const ProgramRun into_the_pipe = run("in.vtb", "/dev/stdout");
    EXPECT_EQ(into_the_pipe.exit_status, 0);
    EXPECT_EQ(into_the_pipe.standard_output, banner_font_and_line("/dev/stdout"));

    // Through a shell, to a file the shell opened.
    struct Redirection {
        const char* output;
        const char* redirection;
        bool standard_output;  // the descriptor is the run's standard output
    };
    // On Linux, opening such a name for a regular file opens the file anew, with a position of its
    // own at the start. Unlike in a pipe, the font could then land on top of the banner, so the
    // first case needs the tool to go on from the descriptor's own position.
    const Redirection redirections[] = {
        {"/dev/stdout", "> written", true},
        {"/dev/fd/3", "3> written", false},
        {"/proc/self/fd/4", "4> written", false},
    };
    for (const Redirection& r : redirections) {
        SCOPED_TRACE(r.output);
        // After -c and its script, sh takes the next argument as $0 and the rest as $@: the tool's
        // path, then its numbers. exec puts the tool in the shell's place, so the exit status is
        // the tool's own.
        std::vector<std::string> arguments = {
            "-c", std::string("exec \"$0\" in.vtb ") + r.output + " \"$@\" " + r.redirection,
            tool().program};
        arguments.insert(arguments.end(), tool().numbers.begin(), tool().numbers.end());
        const ProgramRun shell_run = run_tool("/bin/sh", arguments);
        EXPECT_EQ(shell_run.exit_status, 0) << shell_run.standard_error;
        EXPECT_EQ(shell_run.standard_error, "");
        if (r.standard_output) {
            EXPECT_EQ(shell_run.standard_output, "");
            EXPECT_EQ(as_text(read_file("written")), banner_font_and_line(r.output));
        } else {
            EXPECT_EQ(shell_run.standard_output, banner + success_line(r.output));
            EXPECT_EQ(read_file("written"), font);
        }
        EXPECT_EQ(entries(), (std::vector<std::string>{"in.vtb", "written"}));
        fs::remove(directory / "written");
    }

    ASSERT_EQ(::mkfifo((directory / "pipe").c_str(), 0600), 0);
    // The target is relative and is resolved from the link's own directory, so it means the pipe
    // beside it.
    fs::create_symlink("pipe", directory / "link");
    std::vector<uint8_t> through_the_link;
    std::thread reader([&] { through_the_link = read_file("pipe"); });
    expect_ending(run("in.vtb", "link"), 0, about_output(tool().created, "link"));
    reader.join();
    EXPECT_EQ(through_the_link, font);
    fs::remove(directory / "link");
    fs::remove(directory / "pipe");

    fs::create_directory(directory / "fonts");
    // Upper-casing "/tmp" would make a stray /TMP outside the test's directory. The machine may
    // have one already, so the check at the end compares with what was there before.
    const bool root_has_tmp = fs::exists("/TMP");
    for (const char* folder : {"/tmp", ".", "fonts"}) {
        SCOPED_TRACE(folder);
        expect_ending(run("in.vtb", folder), 1, about_output(tool().create_error, folder),
                      std::string(folder) + ": Is a directory");
        EXPECT_EQ(entries(), (std::vector<std::string>{"fonts", "in.vtb"}));
    }
    EXPECT_EQ(fs::exists("/TMP"), root_has_tmp);
}
