/*
 * Turns a named source into a BitmapFont by one of two routes. Where no format is given,
 * source_font first asks library_font: a font of the library is loaded as its current font and
 * returned from there. Any other source has its bytes read and unpacked before the table tells the
 * format and reads it, and a FormatError on the way ends as a work failure naming the file.
 * for_the_font_library looks into a file's bytes too, while library_font goes by a file's name and
 * needs bytes only for standard input.
 */
#include "vtfont/source_file.h"

#include <cstring>
#include <optional>

#include "base/code_text.h"
#include "fontscale/font_scale.h"
#include "formats/compression.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"

bool for_the_font_library(const std::string& file) {
    if (format_of_name(file) == &vtb_format()) return true;
    const std::vector<uint8_t> bytes = source_bytes(file);
    if (compression_of(bytes) != Compression::none) return false;  // the table unpacks it
    const FontFormat* format = format_of(bytes, file);
    return !format || format == &vtb_format();
}

bool library_font(const std::string& file) {
    // Standard input has no ending: its bytes tell.
    if (names_standard_stream(file)) return for_the_font_library(file);
    return format_of_name(file) == &vtb_format();
}

BitmapFont source_font(const std::string& file, const FontFormat* format,
                       const ReadOptions& options) {
    if (!format && library_font(file)) {
        load_font_or_fail(file);
        return current_vtb_font();
    }
    try {
        // Standard input may have been read already by library_font; its bytes are kept for the
        // run, so they are here again.
        std::vector<uint8_t> bytes = source_bytes(file);
        // Unpacked here, so that the format is told by the font's own bytes.
        if (std::optional<std::vector<uint8_t>> inner = unpacked(bytes)) bytes = std::move(*inner);
        const std::string name = without_compression_ending(file);
        BitmapFont font = read_font(bytes, name, format, options);
        warn_of_unreadable_glyphs(file, font);
        // Told from the unpacked bytes and the shortened name, as read_font returns only the font
        // and not the format it found.
        if ((format ? format : format_of(bytes, name)) == format_named("psf"))
            baseline_from_letter_a(font);
        return font;
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
}

void warn_of_unreadable_glyphs(const std::string& file, const BitmapFont& font) {
    const size_t count = font.unreadable_codes.size();
    if (count == 0) return;
    std::string codes;
    for (const int32_t code : font.unreadable_codes) {
        codes += ' ';
        codes += code_text(code);
    }
    work_warning(file, "warning: %zu %s left out, %s bits past the end of the face:%s", count,
                 count == 1 ? "glyph is" : "glyphs are", count == 1 ? "its" : "their",
                 codes.c_str());
}
