// vtfont export: a VTB or VTM font in the formats other systems draw with.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_lookup.h"
#include "formats/bdf_writer.h"
#include "formats/code_page.h"
#include "formats/export_font.h"
#include "formats/gzip_file.h"
#include "formats/hex_writer.h"
#include "formats/otb_writer.h"
#include "formats/psf_writer.h"
#include "formats/source_font.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"
#include "vtfont/subcommands.h"

namespace {

enum class Format { bdf, psf, psf1, hex, otb };

// The formats by their names, and the file endings that choose them.
constexpr struct {
    const char* name;
    const char* ending;
    Format format;
} formats[] = {
    {"bdf", ".bdf", Format::bdf}, {"psf", ".psf", Format::psf}, {"psf", ".psf.gz", Format::psf},
    {"psf1", "", Format::psf1},   {"hex", ".hex", Format::hex}, {"otb", ".otb", Format::otb},
};

Format format_named(const std::string& usage, const std::string& name) {
    for (const auto& known : formats)
        if (name == known.name) return known.format;
    usage_error(usage, "--format is bdf, psf, psf1, hex or otb, not '%s'", name.c_str());
}

Format format_of_name(const std::string& usage, const std::string& out) {
    for (const auto& known : formats)
        if (*known.ending && out.ends_with(known.ending)) return known.format;
    usage_error(usage,
                "'%s' ends in none of .bdf, .psf, .psf.gz, .hex, .otb: name one with --format",
                out.c_str());
}

// The current font of the font library as the exporters take it.
ExportFont loaded_font(const std::string& family, const CodePage& page) {
    ExportFont font;
    font.full_set = font_full_set();
    font.baseline_drop = font_baseline_drop();
    font.family = family;
    font.page = page;
    for (int code = font.full_set ? 0 : 32; code <= (font.full_set ? 255 : 127); ++code) {
        const GlyphView view = font_glyph(static_cast<uint8_t>(code));
        ExportGlyph& glyph = font.glyphs[code];
        if (view.width == 0) continue;
        glyph.width = view.width;
        glyph.height = view.height;
        // The loaded image lies bottom row first, as the font library stamps
        // it; bits past the width are drawn but are no pixels of the glyph.
        const size_t stride = glyph_stride(view.width);
        const uint8_t last_mask = last_byte_mask(view.width);
        glyph.image.resize(stride * view.height);
        for (size_t row = 0; row < view.height; ++row) {
            const uint8_t* from = view.image + (view.height - 1 - row) * stride;
            std::copy(from, from + stride, glyph.image.begin() + static_cast<long>(row * stride));
            glyph.image[row * stride + stride - 1] &= last_mask;
        }
        font.tallest = std::max(font.tallest, glyph.height);
    }
    return font;
}

bool has_ink(const ExportFont& font) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(), glyph_has_ink);
}

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> exported(const ExportFont& font, Format format, bool packed) {
    switch (format) {
        case Format::bdf: return bytes_of(bdf_font_text(font));
        case Format::hex: return bytes_of(hex_font_text(font));
        case Format::otb: return otb_font_bytes(font);
        case Format::psf:
        case Format::psf1: {
            const std::vector<uint8_t> psf = psf_font_bytes(font, format == Format::psf1);
            return packed ? gzip(psf) : psf;
        }
    }
    return {};
}

}  // namespace

int export_command(int argc, char** argv) {
    const std::string usage = subcommand_usage("export");
    const ParsedArguments arguments = parse_arguments(
        argc, argv, {{"format", true, 0}, {"encoding", true, 0}, {"name", true, 0}}, usage);
    if (arguments.help) return print_subcommand_help("export");
    if (arguments.operands.size() != 2) usage_error(usage, "a font file and an output are needed");
    const std::string& file = arguments.operands[0];
    const std::string& out = arguments.operands[1];
    std::string encoding_name = "ISO-8859-1";
    std::string family = std::filesystem::path(file).stem().string();
    std::optional<Format> format;
    for (const auto& [name, value] : arguments.options) {
        if (name == "format") format = format_named(usage, value);
        if (name == "encoding") encoding_name = value;
        if (name == "name") family = value;
    }
    if (!format) format = format_of_name(usage, out);
    const std::optional<CodePage> page = code_page(encoding_name);
    if (!page) usage_error(usage, "'%s' is no encoding iconv knows", encoding_name.c_str());

    load_font_or_fail(file);
    const ExportFont font = loaded_font(family, *page);
    if (!has_ink(font))
        work_failure(file, "no glyph of the font has ink: there is nothing to export");
    std::vector<uint8_t> bytes;
    try {
        bytes = exported(font, *format, out.ends_with(".gz"));
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
    int without_character = 0;
    for (int code = 0; code < 256; ++code)
        if (font.glyphs[code].width && page->characters[code] < 0) ++without_character;
    if (without_character && *format != Format::psf && *format != Format::psf1)
        work_warning(file, "warning: %d %s left out: %s for no character in %s", without_character,
                     without_character == 1 ? "glyph is" : "glyphs are",
                     without_character == 1 ? "its code stands" : "their codes stand",
                     encoding_name.c_str());

    if (!output_create(out.c_str())) work_failure(out, "%s", std::strerror(errno));
    sink_write_block(output_sink(), bytes.data(), bytes.size());
    if (!output_commit()) work_failure(out, "%s", std::strerror(errno));
    return 0;
}
