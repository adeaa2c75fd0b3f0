// vtfont export: a VTB or VTM font in the formats other systems draw with.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/companion_output.h"
#include "vtfont/encoding_option.h"
#include "vtfont/format_option.h"
#include "vtfont/loaded_font.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

// ".bdf, .otb, ..." of every format export writes.
std::string export_endings() {
    std::string text;
    for (const FontFormat& format : font_formats()) {
        if (!exported_format(format)) continue;
        // Cuts the space-separated list into its endings. With ".a .bc", strcspn gives 2 and the
        // pointer moves 3, over the space; then it gives 3, and at[3] is the closing zero, which
        // must not be stepped over or the loop would run past the string.
        for (const char* at = format.endings; *at;) {
            const size_t length = std::strcspn(at, " ");
            text += (text.empty() ? "" : ", ") + std::string(at, length);
            at += length + (at[length] ? 1 : 0);
        }
    }
    return text;
}

// An explicit --format wins over the output's name, and the last of several wins, though each one
// is checked by format_option on the way.
const FontFormat& chosen_format(const std::string& usage, const ParsedArguments& arguments,
                                const std::string& out) {
    const FontFormat* format = nullptr;
    for (const auto& [name, value] : arguments.options)
        if (name == "format") format = format_option(usage, name, value, exported_format);
    if (!format) format = output_format_of_name(usage, out);
    // The name may belong to a format that is known but not exported, so the filter is applied
    // here again as well as in format_option.
    if (!format || !exported_format(*format))
        usage_error(usage, "'%s' ends in none of %s (or these and .gz): name one with --format",
                    out.c_str(), export_endings().c_str());
    return *format;
}

}  // namespace

// Options are settled before the font is loaded, so a usage error is reported without reading it.
// The font is then written to memory and committed last, so a format that cannot hold it fails
// before the output is touched.
int export_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 2) usage_error(usage, "a font file and an output are needed");
    const std::string& file = arguments.operands[0];
    const std::string& out = arguments.operands[1];
    // Standard input has no name: the name the writers give a font without one.
    std::string family = names_standard_stream(file) ? "vtfont" : path_stem(file);
    for (const auto& [name, value] : arguments.options)
        if (name == "name") family = value;
    const FontFormat& format = chosen_format(usage, arguments, out);
    const EncodingOption encoding = encoding_option(arguments, usage);

    load_font_or_fail(file);
    // current_vtb_font is handed no font: it takes the one just loaded, so it has to follow
    // load_font_or_fail.
    BitmapFont font = current_vtb_font();
    font.family = family;
    // This must come before the writing and the count of no_key below, as both work from the
    // glyphs' characters rather than their codes.
    give_characters(font, encoding.page);
    if (std::none_of(font.glyphs.begin(), font.glyphs.end(), glyph_has_ink))
        work_failure(file, "no glyph of the font has ink: there is nothing to export");
    std::vector<uint8_t> bytes;
    CompanionFiles companions;  // BMFont's pages, committed before the descriptor names them
    try {
        write_font(format, memory_sink(bytes), font,
                   {.out_name = out, .companions = companion_writer(companions)});
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
    // Only a format keyed by characters loses these glyphs, and that is a warning, not a failure:
    // the rest is still committed and the status stays 0.
    const auto without_character =
        std::count_if(font.glyphs.begin(), font.glyphs.end(),
                      [](const BitmapGlyph& glyph) { return glyph.character == no_key; });
    // A format of codes keeps every glyph, with or without a character.
    if (without_character && format.holds.keys == FormatKeys::characters)
        work_warning(file, "warning: %ld %s left out: %s for no character in %s", without_character,
                     without_character == 1 ? "glyph is" : "glyphs are",
                     without_character == 1 ? "its code stands" : "their codes stand",
                     encoding.page.name.c_str());

    commit_font_files(out, bytes, companions);
    return 0;
}
