#include "formats/otb_writer.h"

#include <algorithm>
#include <functional>
#include <set>

#include "base/code_text.h"
#include "formats/sfnt_cmap.h"
#include "formats/sfnt_file.h"
#include "formats/sfnt_metrics.h"
#include "formats/sfnt_name.h"
#include "formats/sfnt_strike.h"
#include "formats/source_font.h"

namespace {

// Font units a pixel: an em of at most 255 pixels stays within the 16384
// units a font may have.
constexpr int units_per_pixel = 64;
// What the signed bytes of the strike's metrics can say, in rows.
constexpr int most_rows_above = 127;
constexpr int most_rows_below = 128;

// The glyphs by ID, .notdef first, and the character each stands for.
struct GlyphSet {
    std::vector<const ExportGlyph*> glyphs;
    std::vector<CharacterGlyph> characters;
};

// Every glyph the font has for a character of its code page, in code order;
// of codes standing for one character, the first.
GlyphSet glyph_set(const ExportFont& font, const ExportGlyph& notdef) {
    GlyphSet set{{&notdef}, {}};
    std::set<int32_t> taken;
    for (int code = 0; code < 256; ++code) {
        const ExportGlyph& glyph = font.glyphs[code];
        const int32_t character = font.page.characters[code];
        if (glyph.width == 0 || character < 0 || !taken.insert(character).second) continue;
        if (glyph.height - font.baseline_drop > most_rows_above)
            throw FormatError("the glyph of code " + code_text(code) + " reaches " +
                              std::to_string(glyph.height - font.baseline_drop) +
                              " rows above its baseline; an .otb glyph reaches at most " +
                              std::to_string(most_rows_above));
        set.characters.push_back({character, static_cast<uint16_t>(set.glyphs.size())});
        set.glyphs.push_back(&glyph);
    }
    return set;
}

FontMetrics font_metrics(const ExportFont& font, const GlyphSet& set, int ppem) {
    std::vector<int> advances;
    for (const ExportGlyph* glyph : set.glyphs) advances.push_back(glyph->width);
    int32_t first = 0, last = 0;
    if (!set.characters.empty()) {
        const auto [lowest, highest] =
            std::minmax_element(set.characters.begin(), set.characters.end(),
                                [](const CharacterGlyph& a, const CharacterGlyph& b) {
                                    return a.character < b.character;
                                });
        first = lowest->character;
        last = highest->character;
    }
    return {.ppem = ppem,
            .units_per_pixel = units_per_pixel,
            .ascent = ppem - font.baseline_drop,
            .descent = font.baseline_drop,
            .advances = advances,
            .first_character = first,
            .last_character = last,
            // .notdef included: it is as wide as the widest.
            .fixed_pitch =
                advances.size() > 1 && std::adjacent_find(advances.begin(), advances.end(),
                                                          std::not_equal_to<>()) == advances.end()};
}

std::vector<FontName> font_names(const ExportFont& font, int ppem) {
    return {{1, font.family},
            {2, "Regular"},
            {3, "vtfont: " + font.family + " " + std::to_string(ppem) + "px"},
            {4, font.family},  // a Regular's full name is its family's
            {5, "Version 1.0"},
            {6, postscript_name(font.family)}};
}

}  // namespace

std::vector<uint8_t> otb_font_bytes(const ExportFont& font) {
    if (font.baseline_drop > most_rows_below)
        throw FormatError("its baseline lies " + std::to_string(font.baseline_drop) +
                          " rows above the bottom line; in an .otb at most " +
                          std::to_string(most_rows_below));
    // .notdef draws nothing, as wide as the widest glyph, so that a font of
    // one width keeps it throughout.
    ExportGlyph notdef;
    const GlyphSet set = glyph_set(font, notdef);
    for (const ExportGlyph* glyph : set.glyphs) notdef.width = std::max(notdef.width, glyph->width);

    const int ppem = std::max(font.tallest, 1);
    const FontMetrics metrics = font_metrics(font, set, ppem);
    StrikeTables strike = strike_tables(set.glyphs, ppem, font.baseline_drop);
    return sfnt_file_bytes({std::move(strike.ebdt), std::move(strike.eblc), os2_table(metrics),
                            cmap_table(set.characters), head_table(metrics), hhea_table(metrics),
                            hmtx_table(metrics), maxp_table(metrics),
                            name_table(font_names(font, ppem)), post_table(metrics)});
}
