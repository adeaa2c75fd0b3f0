// vtfont convert: any font the table reads written in any format the table
// writes, every glyph kept that the target holds and a line for each reason
// some are left out.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/code_text.h"
#include "base/file_name.h"
#include "base/grouped.h"
#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/gfx_format.h"
#include "formats/vtb_format.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/companion_output.h"
#include "vtfont/convert_fitting.h"
#include "vtfont/convert_overhang.h"
#include "vtfont/encoding_option.h"
#include "vtfont/format_option.h"
#include "vtfont/loaded_font.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"

namespace {

bool readable(const FontFormat& format) { return format.read != nullptr; }

// "8x16": the cell of raw rows and of a sheet without its text chunks.
void parse_cell(const std::string& usage, const std::string& value, ReadOptions& options) {
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(value.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 1 ||
        width > 256 || height < 1 || height > 256)
        usage_error(usage, "--cell is WxH, each 1 to 256, not '%s'", value.c_str());
    options.cell_width = width;
    options.cell_height = height;
}

// A fixed-cell target takes a font of one advance only.
void refuse_proportional(const std::string& file, const BitmapFont& font,
                         const FontFormat& target) {
    if (!target.holds.fixed_pitch) return;
    int advance = -1;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (!glyph_has_ink(glyph)) continue;
        if (advance >= 0 && glyph.advance != advance)
            work_failure(file,
                         "the font is proportional; a %s font needs one advance (make one with "
                         "vtb2vtm)",
                         target.name);
        advance = glyph.advance;
    }
}

// Ink outside the advance, where the target's glyphs have no offsets to
// hold it: widened (one cell for a target of one cell, a VTM font among
// them), or cut with --clip; one line names the glyphs.
void treat_overhangs(const std::string& file, BitmapFont& font, const FontFormat& target,
                     const std::string& out, bool clip) {
    if (target.holds.ink_offsets) return;
    const std::vector<size_t> overhanging = overhanging_glyphs(font);
    if (overhanging.empty()) return;
    std::vector<int32_t> keys;
    for (const size_t i : overhanging) keys.push_back(target_key(font.glyphs[i], target));
    const std::string named = key_ranges(keys, target.holds.keys == FormatKeys::codes);
    const char* have = keys.size() == 1 ? "glyph has" : "glyphs have";
    const char* their = keys.size() == 1 ? "its" : "their";
    if (clip) {
        clip_overhangs(font, overhanging);
        work_warning(file, "warning: %s %s ink outside %s advance, cut at it (--clip): %s",
                     grouped(keys.size()).c_str(), have, their, named.c_str());
        return;
    }
    std::string lower = out;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool one_cell =
        target.holds.fixed_pitch || lower.ends_with(".vtm") || lower.ends_with(".vtm.gz");
    int before = 0;
    for (const BitmapGlyph& glyph : font.glyphs) before = std::max(before, glyph.advance);
    const int cell = widen_overhangs(font, overhanging, one_cell);
    // .hex glyphs are 8 or 16 wide: a widened half-width glyph takes 16.
    if (target.holds.widths_8_16)
        for (const size_t i : overhanging)
            if (font.glyphs[i].advance < 16) font.glyphs[i].advance = 16;
    if (one_cell)
        work_warning(file,
                     "warning: %s %s ink outside %s advance, every cell widened from %d to %d "
                     "pixels to hold it (or cut it with --clip): %s",
                     grouped(keys.size()).c_str(), have, their, before, cell, named.c_str());
    else
        work_warning(file,
                     "warning: %s %s ink outside %s advance, widened to hold it (or cut it with "
                     "--clip): %s",
                     grouped(keys.size()).c_str(), have, their, named.c_str());
}

// The code page of whichever side has codes: the one named, else the one
// a font of codes names (a font keyed by character names ISO10646, no page
// of codes), else ISO-8859-1.
CodePage side_page(const EncodingOption& encoding, const BitmapFont& font) {
    if (encoding.given || keyed_by_character(font) || font.code_page.empty()) return encoding.page;
    const std::optional<CodePage> named = code_page(font.code_page);
    return named ? *named : *code_page("ISO-8859-1");
}

// Room enough for most writers' output at once (a PCF's rows padded to 4
// bytes, a BDF's in hex digits, a glyph's metrics and names): grown by
// doubling, a large font's output would be copied again and again into
// memory never touched before. Memory reserved is not touched until written.
size_t output_room(const BitmapFont& font) {
    size_t bits = 0;
    for (const BitmapGlyph& glyph : font.glyphs) bits += glyph.bits.size();
    return bits * 4 + font.glyphs.size() * 64 + (size_t{1} << 16);
}

// A VTB font holds codes 0..255: a font keyed by character goes on the
// page's codes, as import places it. A font of two-byte codes goes there by
// their characters, on the page --encoding names; without it the run is
// refused naming the page that places the most. Another font of codes all
// above 255 is refused.
BitmapFont vtb_font(const std::string& file, BitmapFont font, const EncodingOption& encoding,
                    WriteOptions& options) {
    const char* above_255 =
        "its codes all lie above 255, past a VTB font's 256: a code page of one byte "
        "(--encoding) places only codes 0 to 255";
    if (!keyed_by_character(font) && two_byte_set(font.code_page)) {
        const std::string charset = font.code_page;
        give_two_byte_characters(font);
        const std::optional<PagePlacing> most = page_placing_most(font);
        if (!most) work_failure(file, "%s", above_255);
        if (!encoding.given)
            work_failure(file,
                         "its codes all lie above 255, past a VTB font's 256: they are two-byte "
                         "%s codes, and --encoding %s places %s of its characters on one-byte "
                         "codes",
                         charset.c_str(), most->page.c_str(), grouped(most->characters).c_str());
    } else if (!keyed_by_character(font) &&
               std::none_of(font.glyphs.begin(), font.glyphs.end(), [](const BitmapGlyph& glyph) {
                   return glyph.code >= 0 && glyph.code < 256;
               })) {
        work_failure(file, "%s", above_255);
    }
    BitmapFont placed = placed_on_codes(font, side_page(encoding, font), encoding.given);
    options.glyph_set = vtb_needs_full_set(placed) ? 256 : 96;
    const size_t kept = placed.glyphs.size();
    if (font.glyphs.size() > kept)
        work_warning(file, "warning: %s %s left out: a VTB font holds the %d codes of %s",
                     grouped(font.glyphs.size() - kept).c_str(),
                     font.glyphs.size() - kept == 1 ? "glyph" : "glyphs", options.glyph_set,
                     keyed_by_character(font) ? side_page(encoding, font).name.c_str()
                                              : "its own code page");
    return placed;
}

// A font keyed by character to a format of codes: each glyph without a code
// of its own takes the one its character has on the page, where it has one.
void give_codes(BitmapFont& font, const CodePage& page) {
    for (BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code != no_key || glyph.character == no_key) continue;
        const auto at = std::find(page.characters.begin(), page.characters.end(), glyph.character);
        if (at != page.characters.end())
            glyph.code = static_cast<int32_t>(at - page.characters.begin());
    }
}

}  // namespace

int convert_command(const Subcommand& self, int argc, char** argv) {
    const std::string usage = subcommand_usage(self);
    const ParsedArguments arguments = parse_arguments(argc, argv, self.options, usage);
    if (arguments.help) return print_subcommand_help(self);
    if (arguments.operands.size() != 2)
        usage_error(usage, "a source font and an output file are needed");
    const std::string& file = arguments.operands[0];
    const std::string& out = arguments.operands[1];
    const EncodingOption encoding = encoding_option(arguments, usage);
    const FontFormat* target = nullptr;
    const FontFormat* source_format = nullptr;
    ReadOptions read_options;
    bool clip = false;
    for (const auto& [name, value] : arguments.options) {
        if (name == "format") target = format_option(usage, name, value, scale_output_format);
        if (name == "from") source_format = format_option(usage, name, value, readable);
        if (name == "size") read_options.size = option_number(usage, name, value, 1, 1000);
        if (name == "face") read_options.face = option_number(usage, name, value, 0, 65535);
        if (name == "cell") parse_cell(usage, value, read_options);
        if (name == "first")
            read_options.first_code = option_number(usage, name, value, 0, 0x10FFFF);
        if (name == "clip") clip = true;
    }
    if (!target) target = output_format_of_name(usage, out);
    if (!target || !scale_output_format(*target))
        usage_error(usage,
                    "'%s' ends in none of the endings of %s (or these and .gz): name one "
                    "with --format",
                    out.c_str(),
                    format_list(scale_output_format, FormatShown::names, " or ").c_str());

    // A format with files beside its own (BMFont's pages) finds them there;
    // the reader holds on to the folder.
    const std::string source_folder = path_folder(file);
    read_options.companions = companions_in(source_folder);
    BitmapFont font = source_font(file, source_format, read_options);

    WriteOptions options{.out_name = out};
    std::vector<uint8_t> bytes;
    CompanionFiles companions;  // BMFont's pages, committed before the descriptor names them
    options.companions = companion_writer(companions);
    try {
        if (target == &vtb_format()) {
            font = vtb_font(file, font, encoding, options);
        } else if (!keyed_by_character(font) && two_byte_set(font.code_page) &&
                   (target->holds.keys == FormatKeys::characters || places_characters(*target))) {
            // A JIS, KSC or GB font's codes turned to characters. PSF's
            // slots are no two-byte codes: its table places them by character.
            give_two_byte_characters(font);
            if (places_characters(*target))
                for (BitmapGlyph& glyph : font.glyphs)
                    if (glyph.character != no_key) glyph.code = no_key;
        } else if (target->holds.keys == FormatKeys::characters && !keyed_by_character(font)) {
            give_characters(font, side_page(encoding, font));
        } else if (target->holds.keys == FormatKeys::codes && keyed_by_character(font) &&
                   !places_characters(*target)) {
            const CodePage page = side_page(encoding, font);
            give_codes(font, page);
            font.code_page = page.name;
        }
        refuse_proportional(file, font, *target);
        font = fitting_glyphs(file, std::move(font), *target);
        treat_overhangs(file, font, *target, out, clip);
        fit_cell_rows(file, font, *target, clip);
        bytes.reserve(output_room(font));
        write_font(*target, memory_sink(bytes), font, options);
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
    if (target->name == std::string("psf") && bytes.size() > 65536)
        work_warning(out, "warning: %s bytes: the console's setfont loads at most 64 KiB",
                     grouped(bytes.size()).c_str());

    commit_font_files(out, bytes, companions);
    return 0;
}
