// vtfont import: a bitmap font of another system made into a VTB font.

#include <cstdio>
#include <optional>
#include <vector>

#include "base/file_name.h"
#include "fontlib/font_file.h"
#include "formats/code_placement.h"
#include "formats/compression.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "vtfont/command_line.h"
#include "vtfont/companion_output.h"
#include "vtfont/encoding_option.h"
#include "vtfont/format_option.h"
#include "vtfont/source_file.h"
#include "vtfont/subcommands.h"
#include "vtfont/vtb_baseline_text.h"

namespace {

// "0x00-0x1f 0x7f 0x80-0x9f"
std::string code_ranges(const std::vector<int>& codes) {
    // Needs ascending codes, as a run is found only where the next code is one higher: 0, 1, 2,
    // 127 gives "0x00-0x02 0x7f", and no codes give an empty string.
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

// A VTB or VTM font, uncompressed: named so by its ending, or bytes no other
// format recognises that are exactly a header and the blocks it promises.
bool is_vtb_font(std::span<const uint8_t> bytes, const std::string& file) {
    // Compressed bytes are turned down before the ending is looked at, so a packed font goes on to
    // read_font whatever its name.
    if (compression_of(bytes) != Compression::none) return false;
    if (format_of_name(file) == &vtb_format()) return true;
    // The size test comes first because the header is read from bytes 0 and 1 below.
    if (bytes.size() < 2 || format_of(bytes, file)) return false;
    const FontHeader header{bytes[0], bytes[1]};
    // The length must match exactly: a font of 96 glyphs at 8 bytes each has 2 + 96 * 8 = 770
    // bytes. The size_t operand keeps the product from being worked out in a narrower type.
    return header_slot_bytes(header) > 0 &&
           bytes.size() == 2 + size_t{block_bytes(header)} * block_count(header_full_set(header));
}

// Codes of the font's own stay as they are, and a VTB font keeps no code
// page: export and render, which give codes their characters, must be told
// it where it is not their default.
void warn_of_own_code_page(const std::string& file, const std::string& page) {
    const std::optional<CodePage> own = page.empty() ? std::nullopt : code_page(page);
    // Compares the characters and not the names, so a page that is ISO-8859-1 under another name
    // brings no warning either.
    if (own && same_characters(*own, *code_page("ISO-8859-1"))) return;
    if (own)
        work_warning(file,
                     "warning: its codes are %s's, and a VTB font keeps no code page: give export "
                     "and render --encoding %s",
                     page.c_str(), page.c_str());
    else
        work_warning(file,
                     "warning: its codes are its own, in a code page it does not name, and a VTB "
                     "font keeps none: give export and render that page's --encoding");
}

}  // namespace

// Reads the source, places its glyphs on codes and writes the VTB font into memory, then warns of
// what changed on the way. The output file is touched last, so a failure at an earlier step leaves
// an old one as it was.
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
            // The range lets 97 to 255 through, so the two sizes are tested again: 128 passes here
            // and is refused below. A glyph_set still 0 after the loop means the option was not
            // given.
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
    const std::string source_folder = path_folder(source_file);
    read_options.companions = companions_in(source_folder);

    const std::vector<uint8_t> source_file_bytes = source_bytes(source_file);
    // Skipped when --format is given, as the user has then chosen the reader. Without it format
    // stays null and the format is found from the bytes and the name.
    if (!format && is_vtb_font(source_file_bytes, source_file))
        work_failure(source_file,
                     "it is already a VTB font: vtzoom, vtb2vtm and the other vtfont commands "
                     "read it as it is");
    std::vector<uint8_t> bytes;
    BitmapFont font;
    bool own_codes = false;
    // Errors of reading, placing and writing are all reported against the source file; bytes, font
    // and own_codes are declared outside because the warnings and the commit need them.
    try {
        const BitmapFont source = read_font(source_file_bytes, source_file, format, read_options);
        warn_of_unreadable_glyphs(source_file, source);
        // Asked of source, before placement gives the glyphs their codes; source is gone after
        // this block.
        own_codes = !keyed_by_character(source);
        font = placed_on_codes(source, encoding.page, encoding.given);
        // Chosen after placement, since it depends on the codes the glyphs landed on: é at 233
        // lies outside 32..127 and asks for 256, a font of A alone gets 96.
        if (!write_options.glyph_set) write_options.glyph_set = vtb_needs_full_set(font) ? 256 : 96;
        write_font(vtb_format(), memory_sink(bytes), font, write_options);
    } catch (const FormatError& error) {
        work_failure(source_file, "%s", error.what());
    }
    const bool full_set = write_options.glyph_set == 256;
    // A PSF font has no baseline of its own to keep.
    const VtbBaseline baseline = vtb_baseline(font, full_set);
    // format is null unless --format was given, so the format is found again here for the
    // comparison with PSF.
    if ((format ? format : format_of(source_file_bytes, source_file)) != format_named("psf") &&
        baseline.rows_up != 0)
        work_warning(source_file,
                     "warning: the VTB font's baseline lies %s (the font library takes it from A)",
                     vtb_baseline_text(baseline).c_str());
    const std::vector<int> missing = vtb_missing_codes(font, full_set);
    if (!missing.empty())
        work_warning(source_file, "warning: %zu %s no glyph: %s", missing.size(),
                     missing.size() == 1 ? "code has" : "codes have", code_ranges(missing).c_str());
    if (const int widened = vtb_widened_glyphs(font, full_set))
        work_warning(source_file, "warning: %d %s ink outside %s advance, widened to hold it",
                     widened, widened == 1 ? "glyph has" : "glyphs have",
                     widened == 1 ? "its" : "their");

    if (own_codes) warn_of_own_code_page(source_file, font.code_page);

    // Has to stay after the try block and the checks above, when bytes holds the complete font.
    commit_font_files(out, bytes, {});
    return 0;
}
