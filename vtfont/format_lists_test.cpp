// The lists of formats a user reads: import's and export's help, and the
// bash completion and the manual page as the build fills them in, all name
// the formats of the table; the manual page's options are the subcommand
// table's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "testing/vtfont_fixture.h"
#include "vtfont/subcommands.h"

namespace {

using FormatLists = VtfontTest;

std::string built_file(const char* name) {
    std::ifstream in(std::filesystem::path(BUILD_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The table's names of the formats that pass, and their endings without the
// dot, the compressions after them.
std::vector<std::string> table_names(bool (*wanted)(const FontFormat&)) {
    std::vector<std::string> names;
    for (const FontFormat& format : font_formats())
        if (wanted(format)) names.push_back(format.name);
    return names;
}

std::string table_endings(bool (*wanted)(const FontFormat&), const char* compressions) {
    std::string endings;
    for (const FontFormat& format : font_formats())
        if (wanted(format))
            for (const std::string& ending : words_of(format.endings))
                endings += ending.substr(1) + "|";
    return endings + compressions;
}

// The first word of every line of the help's list of formats.
std::vector<std::string> help_names(const std::string& help) {
    std::vector<std::string> names;
    bool in_list = false;
    for (const std::string& line : lines_of(help)) {
        if (line == "  Formats:")
            in_list = true;
        else if (in_list && line.starts_with("    "))
            names.push_back(words_of(line)[0]);
        else
            in_list = false;
    }
    return names;
}

// The completion's value of a shell variable: `name="value"`.
std::string completion_value(const std::string& completion, const std::string& name) {
    const size_t at = completion.find(name + "=\"");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 2;
    return completion.substr(start, completion.find('"', start) - start);
}

// The names the manual page's section lists as ".TP" items, in ".B name".
std::vector<std::string> manual_names(const std::string& manual, const std::string& section) {
    std::vector<std::string> names;
    bool in_section = false, after_item = false;
    for (const std::string& line : lines_of(manual)) {
        if (line.starts_with(".SS") || line.starts_with(".SH"))
            in_section = line == ".SS " + section;
        if (!in_section) continue;
        if (after_item && line.starts_with(".B ")) names.push_back(line.substr(3));
        after_item = line == ".TP";
    }
    return names;
}

TEST_F(FormatLists, HelpCompletionAndManualNameTheTablesFormats) {
    const std::string completion = built_file("completions/vtfont");
    const std::string manual = built_file("man/vtfont.1");
    const struct {
        const char* subcommand;
        bool (*wanted)(const FontFormat&);
        const char* compressions;
    } cases[] = {{"import", imported_format, "gz|Z"}, {"export", exported_format, "gz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subcommand);
        const std::vector<std::string> names = table_names(c.wanted);
        const ProgramRun help = vtfont({c.subcommand, "--help"});
        EXPECT_EQ(help_names(help.standard_output), names);
        const std::string prefix = std::string("_vtfont_") + c.subcommand;
        EXPECT_EQ(words_of(completion_value(completion, prefix + "_formats")), names);
        EXPECT_EQ(completion_value(completion, prefix + "_endings"),
                  table_endings(c.wanted, c.compressions));
        std::vector<std::string> listed = manual_names(manual, c.subcommand);
        // Import's options are items of the section too; its formats follow them.
        std::erase_if(listed, [](const std::string& name) { return name.starts_with("\\-"); });
        EXPECT_EQ(listed, names);
    }
}

// The manual page's OPTIONS: each heading (the common options under "")
// with the options its items name, "--name" or "--name VALUE".
std::vector<std::pair<std::string, std::vector<std::string>>> manual_options(
    const std::string& manual) {
    std::vector<std::pair<std::string, std::vector<std::string>>> headings;
    bool in_options = false, after_item = false;
    for (const std::string& line : lines_of(manual)) {
        if (line.starts_with(".SH")) {
            in_options = line == ".SH OPTIONS";
            if (in_options) headings.emplace_back("", std::vector<std::string>{});
        }
        if (!in_options) continue;
        if (line.starts_with(".SS "))
            headings.emplace_back(line.substr(4), std::vector<std::string>{});
        if (after_item) {
            std::string option = line.substr(line.find(' ') + 1);
            std::erase(option, '\\');
            std::erase(option, '"');
            headings.back().second.push_back(option);
        }
        after_item = line == ".TP";
    }
    return headings;
}

}  // namespace

TEST_F(FormatLists, TheManualListsTheCommonOptionsThenEachSubcommandsOwn) {
    std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"", {"--help ,  -h", "--version"}}};
    for (const Subcommand& subcommand : subcommands()) {
        expected.emplace_back(subcommand.name, std::vector<std::string>{});
        for (const OptionRule& rule : subcommand.options)
            if (rule.help)
                expected.back().second.push_back(
                    std::string("--") + rule.name +
                    (rule.value ? std::string("  ") + rule.value : ""));
    }
    EXPECT_EQ(manual_options(built_file("man/vtfont.1")), expected);
}
