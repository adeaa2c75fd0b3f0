/*
 * Routes a font to one reader by its opening bytes, testing compression first because the wrapper
 * hides the font's own magic. The readers of single-size formats are not given the strike choice,
 * so it is checked after they return.
 */
#include "formats/font_source.h"

#include <vector>

#include "formats/gzip_file.h"
#include "formats/hex_reader.h"
#include "formats/psf_reader.h"
#include "formats/strike_list.h"

namespace {

bool looks_like_bzip2(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 'B' && bytes[1] == 'Z' && bytes[2] == 'h';
}

// A format of one size, its glyphs' rows: a choice must name that size,
// and face 0.
SourceFont checked_single_size(SourceFont font, const StrikeChoice& choice) {
    for (const SourceGlyph& glyph : font.glyphs)
        if (glyph.present) {
            // Called only for its refusal of a choice that does not match; the first present glyph
            // stands for the font's height.
            chosen_strike({{0, 0, glyph.rows, glyph.rows}}, choice);
            break;
        }
    return font;
}

}  // namespace

SourceFont read_font_source(std::span<const uint8_t> bytes, const CodePage& page,
                            const StrikeChoice& choice) {
    if (looks_like_gzip(bytes)) {
        const std::vector<uint8_t> unpacked = gunzip(bytes);
        // Limits the recursion to one level.
        if (looks_like_gzip(unpacked)) throw FormatError("it is compressed twice");
        return read_font_source(unpacked, page, choice);
    }
    if (looks_like_bzip2(bytes))
        throw FormatError(
            "it is compressed with bzip2, which vtfont does not read: unpack it "
            "first (bunzip2)");
    if (looks_like_psf(bytes)) return checked_single_size(read_psf(bytes, page), choice);
    if (looks_like_hex(bytes)) return checked_single_size(read_hex(bytes, page), choice);
    return read_freetype(bytes, page, choice);
}
