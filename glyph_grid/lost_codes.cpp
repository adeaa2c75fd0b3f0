/*
 * Counts the inked rows of two glyphs of the loaded font and warns where writing them would lose
 * some, so it must run while that font is still current.
 */
#include "glyph_grid/lost_codes.h"

#include <cstdio>

#include "fontlib/font_file.h"
#include "fontlib/glyph_lookup.h"

namespace {

// Rows of the loaded glyph of `code` that hold ink.
int inked_rows(uint8_t code) {
    const GlyphView view = font_glyph(code);
    // A glyph without width has no last byte to mask.
    if (view.width == 0) return 0;
    const size_t stride = glyph_stride(view.width);
    int rows = 0;
    for (size_t row = 0; row < view.height; ++row) {
        const uint8_t* bytes = view.image + row * stride;
        // Padding bits past the width don't count as ink: at width 10 only the top two bits of the
        // second byte do.
        bool ink = (bytes[stride - 1] & last_byte_mask(view.width)) != 0;
        for (size_t i = 0; i + 1 < stride && !ink; ++i) ink = bytes[i] != 0;
        if (ink) ++rows;
    }
    return rows;
}

}  // namespace

void warn_of_lost_codes() {
    if (inked_rows(127) > 0)
        std::fprintf(stderr,
                     "Warning: code 127 held a glyph with ink, which the font library never "
                     "draws; it is written blank.\n");
    if (const int rows = inked_rows(32); rows > 1)
        std::fprintf(stderr,
                     "Warning: code 32 held ink on %d rows; the space is written one row high.\n",
                     rows);
}
