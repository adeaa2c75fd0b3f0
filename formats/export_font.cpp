#include "formats/export_font.h"

bool fixed_pitch(const ExportFont& font) {
    int width = 0;
    for (const ExportGlyph& glyph : font.glyphs) {
        if (glyph.width == 0) continue;
        if (width != 0 && glyph.width != width) return false;
        width = glyph.width;
    }
    return width != 0;
}
