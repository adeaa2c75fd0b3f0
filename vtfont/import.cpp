// vtfont import: a bitmap font of another system made into a VTB font.

#include <cstdio>
#include <vector>

#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "vtfont/command_line.h"
#include "vtfont/companion_output.h"
#include "vtfont/encoding_option.h"
#include "vtfont/format_option.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

// "0x00-0x1f 0x7f 0x80-0x9f"
std::string code_ranges(const std::vector<int>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size();) {
        size_t last = i;
        while (last + 1 < codes.size() && codes[last + 1] == codes[last] + 1) ++last;
        char range[16];
        if (last == i)
            std::snprintf(range, sizeof range, "0x%02x", codes[i]);
        else
            std::snprintf(range, sizeof range, "0x%02x-0x%02x", codes[i], codes[last]);
        if (!text.empty()) text += ' ';
        text += range;
        i = last + 1;
    }
    return text;
}

}  // namespace

int import_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 2)
        usage_error(usage, "a source font and an output file are needed");
    const EncodingOption encoding = encoding_option(arguments, usage);
    WriteOptions write_options;
    ReadOptions read_options;
    const FontFormat* format = nullptr;
    for (const auto& [name, value] : arguments.options) {
        if (name == "glyphs") {
            write_options.glyph_set = option_number(usage, name, value, 96, 256);
            if (write_options.glyph_set != 96 && write_options.glyph_set != 256)
                usage_error(usage, "--glyphs is 96 or 256");
        }
        if (name == "size") read_options.size = option_number(usage, name, value, 1, 1000);
        if (name == "face") read_options.face = option_number(usage, name, value, 0, 65535);
        if (name == "format") format = format_option(usage, name, value, imported_format);
    }
    const std::string& source_file = arguments.operands[0];
    const std::string& out = arguments.operands[1];
    write_options.out_name = out;
    // A format with files beside its own (BMFont's pages) finds them there.
    const std::filesystem::path source_folder = std::filesystem::path(source_file).parent_path();
    read_options.companions = companions_in(source_folder);

    std::vector<uint8_t> bytes;
    BitmapFont font;
    try {
        const BitmapFont source =
            read_font(source_bytes(source_file), source_file, format, read_options);
        font = placed_on_codes(source, encoding.page, encoding.given);
        if (!write_options.glyph_set) write_options.glyph_set = vtb_needs_full_set(font) ? 256 : 96;
        write_font(vtb_format(), memory_sink(bytes), font, write_options);
    } catch (const FormatError& error) {
        work_failure(source_file, "%s", error.what());
    }
    const bool full_set = write_options.glyph_set == 256;
    const std::vector<int> missing = vtb_missing_codes(font, full_set);
    if (!missing.empty())
        work_warning(source_file, "warning: %zu %s no glyph: %s", missing.size(),
                     missing.size() == 1 ? "code has" : "codes have", code_ranges(missing).c_str());
    if (const int widened = vtb_widened_glyphs(font, full_set))
        work_warning(source_file, "warning: %d %s ink outside %s advance, widened to hold it",
                     widened, widened == 1 ? "glyph has" : "glyphs have",
                     widened == 1 ? "its" : "their");

    commit_font_files(out, bytes, {});
    return 0;
}
