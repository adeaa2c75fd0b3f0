#include "formats/otb_writer.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formats/glyph_name.h"
#include "formats/sfnt/sfnt_cmap.h"
#include "formats/sfnt/sfnt_file.h"
#include "formats/sfnt/sfnt_metrics.h"
#include "formats/sfnt/sfnt_name.h"
#include "formats/sfnt/sfnt_strike.h"

namespace {

// Font units a pixel: an em of at most 255 pixels stays within the 16384
// units a font may have.
constexpr int units_per_pixel = 64;
// What the signed bytes of the strike's metrics can say, in rows.
constexpr int most_rows_above = 127;
constexpr int most_rows_below = 128;

// The glyphs by ID, .notdef first, and the character each stands for.
struct GlyphSet {
    std::vector<const BitmapGlyph*> glyphs;
    std::vector<CharacterGlyph> characters;
};

// Every glyph with a character, in the font's order; of glyphs of one
// character, the first.
GlyphSet glyph_set(const BitmapFont& font, const BitmapGlyph& notdef) {
    GlyphSet set{{&notdef}, {}};
    std::set<int32_t> taken;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character < 0 || !taken.insert(glyph.character).second) continue;
        const int above = glyph.bottom + glyph.height;
        if (above > most_rows_above)
            throw FormatError("the glyph of " + glyph_name(glyph) + " reaches " +
                              std::to_string(above) +
                              " rows above its baseline; an .otb glyph reaches at most " +
                              std::to_string(most_rows_above));
        set.characters.push_back({glyph.character, static_cast<uint16_t>(set.glyphs.size())});
        set.glyphs.push_back(&glyph);
    }
    return set;
}

FontMetrics font_metrics(const BitmapFont& font, const GlyphSet& set, int ppem) {
    std::vector<int> advances;
    for (const BitmapGlyph* glyph : set.glyphs) advances.push_back(glyph->advance);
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
            .ascent = ppem - font.descent,
            .descent = font.descent,
            .advances = advances,
            .first_character = first,
            .last_character = last,
            // .notdef included: it is as wide as the widest.
            .fixed_pitch =
                advances.size() > 1 && std::adjacent_find(advances.begin(), advances.end(),
                                                          std::not_equal_to<>()) == advances.end()};
}

std::vector<FontName> font_names(const BitmapFont& font, int ppem) {
    const std::string style = font.style.empty() ? "Regular" : font.style;
    const std::string full = style == "Regular" ? font.family : font.family + " " + style;
    return {{1, font.family},
            {2, style},
            {3, "vtfont: " + full + " " + std::to_string(ppem) + "px"},
            {4, full},  // a Regular's full name is its family's
            {5, "Version 1.0"},
            {6, postscript_name(style == "Regular" ? font.family : font.family + "-" + style)}};
}

}  // namespace

void write_otb(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    if (font.descent > most_rows_below)
        throw FormatError("its baseline lies " + std::to_string(font.descent) +
                          " rows above the bottom line; in an .otb at most " +
                          std::to_string(most_rows_below));
    // .notdef draws nothing, as wide as the widest glyph, so that a font of
    // one width keeps it throughout.
    BitmapGlyph notdef;
    notdef.bottom = -font.descent;
    const GlyphSet set = glyph_set(font, notdef);
    for (const BitmapGlyph* glyph : set.glyphs)
        notdef.advance = notdef.width = std::max(notdef.advance, glyph->advance);

    const int ppem = std::max(font.ascent + font.descent, 1);
    const FontMetrics metrics = font_metrics(font, set, ppem);
    StrikeTables strike = strike_tables(set.glyphs, ppem, font.descent);
    const std::vector<uint8_t> bytes = sfnt_file_bytes(
        {std::move(strike.ebdt), std::move(strike.eblc), os2_table(metrics),
         cmap_table(set.characters), head_table(metrics), hhea_table(metrics), hmtx_table(metrics),
         maxp_table(metrics), name_table(font_names(font, ppem)), post_table(metrics)});
    sink_write_block(sink, bytes.data(), bytes.size());
}
