// vtfont info: what a font file holds and what the tools make of it.

#include <cstdio>
#include <optional>

#include "formats/format_table.h"
#include "vtfont/command_line.h"
#include "vtfont/font_report.h"
#include "vtfont/loaded_font.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"
#include "vtfont/table_font_report.h"

namespace {

// A font of any other format than VTB and VTM, through the table; nothing,
// after a line saying why, where it cannot be read.
std::optional<BitmapFont> table_font_or_warn(const std::string& file) {
    try {
        BitmapFont font = read_font(source_bytes(file), file, nullptr, {});
        warn_of_unreadable_glyphs(file, font);
        return font;
    } catch (const FormatError& error) {
        work_warning(file, "%s", error.what());
        return std::nullopt;
    }
}

}  // namespace

int info_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.empty()) usage_error(usage, "no font file given");
    const bool json = !arguments.options.empty();

    int status = 0;
    for (const std::string& file : arguments.operands) {
        if (!library_font(file)) {
            const std::optional<BitmapFont> font = table_font_or_warn(file);
            if (!font) {
                status = 1;
                continue;
            }
            std::printf(
                "%s\n",
                (json ? table_font_json(file, *font) : table_font_text(file, *font)).c_str());
            std::fflush(stdout);
            continue;
        }
        if (!load_font_or_warn(file)) {
            status = 1;
            continue;
        }
        const FontReport report = report_loaded_font(file);
        if (!report.glyph_65_has_ink)
            work_warning(file, "glyph 0x41 has no ink: the baseline drop is taken as 0");
        std::printf("%s\n", (json ? report_json(report) : report_text(report)).c_str());
        std::fflush(stdout);
    }
    return status;
}
