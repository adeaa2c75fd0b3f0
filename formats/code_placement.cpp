#include "formats/code_placement.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "formats/format_error.h"

namespace {

// A source whose glyphs carry only their own codes: an encoding given for
// it must be the font's own.
void check_own_code_page(const BitmapFont& font, const CodePage& asked) {
    if (font.code_page.empty())
        throw FormatError(
            "its glyphs carry only their own codes and it does not say in which code page: leave "
            "out --encoding " +
            asked.name);
    const std::optional<CodePage> own = code_page(font.code_page);
    if (!own || !same_characters(*own, asked))
        throw FormatError("its glyphs carry only their own codes, in " + font.code_page +
                          ": --encoding " + asked.name +
                          " cannot move them (leave it out, or name " + font.code_page + ")");
}

}  // namespace

bool keyed_by_character(const BitmapFont& font) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(),
                       [](const BitmapGlyph& glyph) { return glyph.character != no_key; });
}

BitmapFont placed_on_codes(const BitmapFont& font, const CodePage& page, bool page_given) {
    const bool by_character = keyed_by_character(font);
    if (!by_character && page_given) check_own_code_page(font, page);
    // The first glyph of each key.
    std::unordered_map<int32_t, const BitmapGlyph*> first;
    for (const BitmapGlyph& glyph : font.glyphs)
        first.emplace(by_character ? glyph.character : glyph.code, &glyph);

    BitmapFont placed = font;
    placed.glyphs.clear();
    for (int code = 0; code < 256; ++code) {
        const int32_t key = by_character ? page.characters[code] : code;
        if (key == no_key) continue;
        const auto found = first.find(key);
        if (found == first.end()) continue;
        BitmapGlyph& glyph = placed.glyphs.emplace_back(*found->second);
        glyph.code = code;
        glyph.character = page.characters[code];
    }
    if (by_character) placed.code_page = page.name;
    return placed;
}

void give_characters(BitmapFont& font, const CodePage& page) {
    for (BitmapGlyph& glyph : font.glyphs)
        glyph.character =
            glyph.code >= 0 && glyph.code < 256 ? page.characters[glyph.code] : no_key;
    font.code_page = page.name;
}
