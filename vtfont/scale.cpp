// vtfont scale: any font the table reads, scaled by any factor on each axis
// on the font's own frame, written in any format the table writes.

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fontscale/font_scale.h"
#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/companion_output.h"
#include "vtfont/convert_fitting.h"
#include "vtfont/format_option.h"
#include "vtfont/loaded_font.h"
#include "vtfont/source_bytes.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

ScaleMethod chosen_method(const std::string& usage, const ParsedArguments& arguments) {
    ScaleMethod method = ScaleMethod::automatic;
    for (const auto& [name, value] : arguments.options) {
        if (name != "method") continue;
        const std::optional<ScaleMethod> named = scale_method_named(value);
        if (!named)
            usage_error(usage, "--method is %s, not '%s'", scale_method_names().c_str(),
                        value.c_str());
        method = *named;
    }
    return method;
}

// A VTB font holds codes 0..255: a font keyed by character goes on the
// codes of ISO-8859-1, as import places it, and what has no code there is
// left out with a line saying so.
BitmapFont vtb_font(const std::string& file, BitmapFont&& font, WriteOptions& options) {
    const size_t glyphs = font.glyphs.size();
    const bool by_character = keyed_by_character(font);
    BitmapFont placed = placed_on_codes(std::move(font), *code_page("ISO-8859-1"), false);
    options.glyph_set = vtb_needs_full_set(placed) ? 256 : 96;
    size_t kept = 0;
    for (const BitmapGlyph& glyph : placed.glyphs)
        kept += glyph.code >= (options.glyph_set == 256 ? 0 : 32) &&
                glyph.code <= (options.glyph_set == 256 ? 255 : 127);
    const size_t left_out = glyphs > kept ? glyphs - kept : 0;
    if (left_out)
        work_warning(file, "warning: %zu %s left out: a VTB font holds the %d codes of %s",
                     left_out, left_out == 1 ? "glyph is" : "glyphs are", options.glyph_set,
                     by_character ? "ISO-8859-1" : "its own code page");
    return placed;
}

// A format of characters takes the glyphs of a font of codes by the
// characters its code page (ISO-8859-1 where it names none) gives them; one
// that has none for any glyph has nothing to write.
void keep_characters(const std::string& file, BitmapFont& font) {
    if (!keyed_by_character(font)) {
        const std::optional<CodePage> page = code_page(font.code_page);
        give_characters(font, page ? *page : *code_page("ISO-8859-1"));
    }
    if (!keyed_by_character(font))
        work_failure(file, "no glyph of the font has a character the output could hold it by");
}

}  // namespace

bool scale_output_format(const FontFormat& format) { return format.write != nullptr; }

int scale_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 3)
        usage_error(usage, "a source font, an output file and a factor are needed");
    const std::string& file = arguments.operands[0];
    const std::string& out = arguments.operands[1];
    const ParsedFactor factor = parse_scale_factor(arguments.operands[2]);
    if (!factor.factor) usage_error(usage, "%s", factor.error.c_str());
    const ScaleMethod method = chosen_method(usage, arguments);
    const std::string refusal = scale_method_refusal(method, *factor.factor);
    if (!refusal.empty()) usage_error(usage, "%s", refusal.c_str());
    bool report = false;
    ReadOptions read_options;
    const FontFormat* format = nullptr;
    for (const auto& [name, value] : arguments.options) {
        report |= name == "report";
        if (name == "size") read_options.size = option_number(usage, name, value, 1, 1000);
        if (name == "format") format = format_option(usage, name, value, scale_output_format);
    }
    if (!format) format = output_format_of_name(usage, out);
    if (!format || !scale_output_format(*format))
        usage_error(usage,
                    "'%s' ends in none of the endings of %s (or these and .gz): name one "
                    "with --format",
                    out.c_str(),
                    format_list(scale_output_format, FormatShown::names, " or ").c_str());

    ScaledFont scaled =
        scale_font(source_font(file, nullptr, read_options), *factor.factor, method, report);
    if (report) {
        // The figures one a line, under the line that names the file.
        std::string figures;
        for (const char c : report_text(scaled.report))
            figures += c == '\n' ? "\n  " : std::string(1, c);
        figures.resize(figures.size() - 3);
        work_warning(file, "scaled by %s with %s\n  %s", factor_text(*factor.factor).c_str(),
                     scale_method_name(scaled.method), figures.c_str());
    }
    CompanionFiles companions;  // BMFont's pages, committed before the descriptor names them
    WriteOptions options{.out_name = out, .companions = companion_writer(companions)};
    // A file takes the bytes as they are written, an unfinished one never
    // getting its name; standard output, which cannot take back what a
    // failed run wrote, takes them all at the end, and so do the files of a
    // format with files beside its own, committed together.
    const bool through_file = !names_standard_stream(out) && !format->holds.companions;
    std::vector<uint8_t> bytes;
    try {
        BitmapFont font = format == &vtb_format() ? vtb_font(file, std::move(scaled.font), options)
                                                  : std::move(scaled.font);
        if (format->holds.keys == FormatKeys::characters) keep_characters(file, font);
        // What the target holds of it, as convert keeps it.
        font = fitting_glyphs(file, std::move(font), *format);
        fit_cell_rows(file, font, *format, false);
        if (through_file && !output_create(out.c_str()))
            work_failure(out, "%s", std::strerror(errno));
        write_font(*format, through_file ? output_sink() : memory_sink(bytes), font, options);
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }

    if (!through_file)
        commit_font_files(out, bytes, companions);
    else if (!output_commit())
        work_failure(out, "%s", std::strerror(errno));
    return 0;
}
