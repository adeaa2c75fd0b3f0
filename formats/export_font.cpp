/*
 * Scans an export font to tell whether the glyphs it has share one width, and scans a glyph for
 * ink.
 */
#include "formats/export_font.h"

#include <algorithm>

bool fixed_pitch(const ExportFont& font) {
    int width = 0;
    for (const ExportGlyph& glyph : font.glyphs) {
        if (glyph.width == 0) continue;
        if (width != 0 && glyph.width != width) return false;
        width = glyph.width;
    }
    // With no glyph of a width above 0 there is no pitch, so the answer is false.
    return width != 0;
}

bool glyph_has_ink(const ExportGlyph& glyph) {
    return std::any_of(glyph.image.begin(), glyph.image.end(), [](uint8_t b) { return b != 0; });
}
