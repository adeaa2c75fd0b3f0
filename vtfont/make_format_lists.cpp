// Build step: the lists of formats in the bash completion and the manual
// page, from the table of formats, and the manual's options, from the table
// of subcommands. Copies a template, each @NAME@ replaced: IMPORT_FORMATS
// and EXPORT_FORMATS (the names, space-separated), IMPORT_ENDINGS and
// EXPORT_ENDINGS (the endings without their dots and the compressions read
// or written, '|'-separated), IMPORT_FORMAT_ITEMS and EXPORT_FORMAT_ITEMS
// (one roff .TP item a format), SUBCOMMAND_OPTIONS (a roff .SS heading a
// subcommand, one .TP item an option under it).
//
//     make_format_lists TEMPLATE OUT

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "formats/format_table.h"
#include "vtfont/subcommands.h"

namespace {

std::string names(bool (*wanted)(const FontFormat&)) {
    std::string text;
    for (const FontFormat& format : font_formats())
        if (wanted(format)) {
            if (!text.empty()) text += ' ';
            text += format.name;
        }
    return text;
}

// Each ending of the format without its dot, and a separator after it.
std::string endings(const FontFormat& format, const char* separator, const char* dot) {
    std::string text;
    std::istringstream words(format.endings);
    for (std::string ending; words >> ending;)
        text += (text.empty() ? "" : separator) + (dot + ending.substr(1));
    return text;
}

std::string all_endings(bool (*wanted)(const FontFormat&), const char* compressions) {
    std::string text;
    for (const FontFormat& format : font_formats())
        if (wanted(format) && *format.endings) text += endings(format, "|", "") + "|";
    return text + compressions;
}

// Text on a roff line of its own: a leading dot or quote would be a request.
std::string roff(const std::string& text) {
    std::string out = text.starts_with(".") || text.starts_with("'") ? "\\&" : "";
    for (const char c : text) out += c == '-' ? "\\-" : c == '\\' ? "\\e" : std::string(1, c);
    return out;
}

std::string items(bool (*wanted)(const FontFormat&)) {
    std::string text;
    for (const FontFormat& format : font_formats()) {
        if (!wanted(format)) continue;
        const std::string files = endings(format, ", ", ".");
        text += ".TP\n.B " + std::string(format.name) + "\n" +
                roff(format.description + (files.empty() ? "" : "; " + files)) + "\n";
    }
    if (!text.empty()) text.pop_back();  // the template's line end follows
    return text;
}

// An option's help as a sentence on one line: capital first, a full stop
// last.
std::string sentence(const char* help) {
    std::string text = help;
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.ends_with(".")) text += '.';
    return roff(text);
}

std::string option_items() {
    std::string text;
    for (const Subcommand& subcommand : subcommands()) {
        text += ".SS ";
        text += subcommand.name;
        text += '\n';
        for (const OptionRule& rule : subcommand.options) {
            if (!rule.help) continue;  // an alias, which the help does not list either
            text += rule.value ? ".TP\n.BI \\-\\-" : ".TP\n.B \\-\\-";
            text += rule.name;
            if (rule.value) {
                text += " \" ";
                text += rule.value;
                text += '"';
            }
            text += '\n';
            text += sentence(rule.help);
            text += '\n';
        }
    }
    if (!text.empty()) text.pop_back();  // the template's line end follows
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_format_lists TEMPLATE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    const struct {
        const char* name;
        std::string value;
    } values[] = {
        {"@IMPORT_FORMATS@", names(imported_format)},
        {"@EXPORT_FORMATS@", names(exported_format)},
        {"@IMPORT_ENDINGS@", all_endings(imported_format, "gz|Z")},
        {"@EXPORT_ENDINGS@", all_endings(exported_format, "gz")},
        {"@IMPORT_FORMAT_ITEMS@", items(imported_format)},
        {"@EXPORT_FORMAT_ITEMS@", items(exported_format)},
        {"@SUBCOMMAND_OPTIONS@", option_items()},
    };
    for (const auto& [name, value] : values)
        for (size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, std::string(name).size(), value);
    std::ofstream out(argv[2]);
    out << text;
    if (!in || !out) {
        std::fprintf(stderr, "make_format_lists: cannot copy %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
