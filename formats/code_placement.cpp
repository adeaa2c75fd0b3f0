#include "formats/code_placement.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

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

// The two-byte sets of X11 fonts iconv reads, each through the EUC table
// that holds it: a code's two bytes (row and cell, 0x21 to 0x7E each,
// whether the font gives them with their high bits or without: the
// charset's "-0" or "-1") with their high bits set, after the prefix byte
// that selects the set where EUC needs one.
//   JISX0208.1978, .1983, .1990   EUC-JP
//   JISX0212.1990                 EUC-JP, prefix 0x8F (its third set)
//   KSC5601.1987                  EUC-KR
//   GB2312.1980                   GB2312 (iconv's EUC-CN)
struct TwoByteSet {
    const char* registry;
    const char* iconv_name;
    uint8_t prefix;  // 0: none
};
constexpr TwoByteSet two_byte_sets[] = {
    {"JISX0208.1978", "EUC-JP", 0}, {"JISX0208.1983", "EUC-JP", 0},
    {"JISX0208.1990", "EUC-JP", 0}, {"JISX0212.1990", "EUC-JP", 0x8F},
    {"KSC5601.1987", "EUC-KR", 0},  {"GB2312.1980", "GB2312", 0},
};

const TwoByteSet* two_byte_set_of(const std::string& charset) {
    const size_t dash = charset.rfind('-');
    if (dash == std::string::npos) return nullptr;
    const std::string encoding = charset.substr(dash + 1);
    if (encoding != "0" && encoding != "1") return nullptr;
    for (const TwoByteSet& set : two_byte_sets)
        if (charset.compare(0, dash, set.registry) == 0) return &set;
    return nullptr;
}

// The character of one code of the set, or no_key.
int32_t two_byte_character(iconv_t converter, const TwoByteSet& set, int32_t code) {
    const int row = code >> 8 & 0x7F, cell = code & 0x7F;
    if (code < 0 || code > 0xFFFF || row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E)
        return no_key;
    char in[3];
    size_t in_left = 0;
    if (set.prefix) in[in_left++] = static_cast<char>(set.prefix);
    in[in_left++] = static_cast<char>(row | 0x80);
    in[in_left++] = static_cast<char>(cell | 0x80);
    unsigned char out[8];
    char* in_at = in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) ||
        in_left != 0 || sizeof out - out_left != 4)
        return no_key;
    return static_cast<int32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// The one-byte pages a font of another script's characters may have some
// of its glyphs placed by (Latin, Cyrillic, Greek and the DOS pages' box
// drawing), in the order a tie is settled.
constexpr const char* one_byte_pages[] = {
    "ISO-8859-1", "ISO-8859-2", "ISO-8859-5", "ISO-8859-7", "ISO-8859-15", "CP437",  "CP850",
    "CP866",      "CP1250",     "CP1251",     "CP1252",     "CP1253",      "KOI8-R", "KOI8-U",
};

}  // namespace

bool keyed_by_character(const BitmapFont& font) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(),
                       [](const BitmapGlyph& glyph) { return glyph.character != no_key; });
}

namespace {

// The index of the glyph placed on each code 0..255 (-1: none), after the
// refusal of a page the font's own codes cannot be moved to.
std::array<int, 256> placed_indices(const BitmapFont& font, const CodePage& page, bool by_character,
                                    bool page_given) {
    if (!by_character && page_given) check_own_code_page(font, page);
    std::array<int, 256> placed;
    placed.fill(-1);
    // Each code takes the first glyph of its key: its own code, where the
    // glyphs carry only codes, or else its character.
    if (!by_character) {
        for (size_t g = 0; g < font.glyphs.size(); ++g) {
            const int32_t code = font.glyphs[g].code;
            if (code >= 0 && code < 256 && placed[static_cast<size_t>(code)] < 0)
                placed[static_cast<size_t>(code)] = static_cast<int>(g);
        }
        return placed;
    }
    // The codes by their characters, so that each glyph finds the codes of
    // its key without a table the size of the font.
    std::array<std::pair<int32_t, int>, 256> codes;  // character, code
    for (int code = 0; code < 256; ++code)
        codes[static_cast<size_t>(code)] = {page.characters[code], code};
    std::sort(codes.begin(), codes.end());
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        const int32_t key = font.glyphs[g].character;
        if (key == no_key) continue;
        auto at = std::lower_bound(codes.begin(), codes.end(), std::pair{key, 0});
        for (; at != codes.end() && at->first == key; ++at)
            if (placed[static_cast<size_t>(at->second)] < 0)
                placed[static_cast<size_t>(at->second)] = static_cast<int>(g);
    }
    return placed;
}

// Every field of the font but its glyphs, which a copy of the whole font
// would duplicate only to drop: a field added to BitmapFont belongs here
// too (GCC warns of a missing one that has no default).
BitmapFont frame_without_glyphs(const BitmapFont& font) {
    return {{},         font.ascent,  font.descent,   font.pixel_size, font.family,
            font.style, font.spacing, font.code_page, font.properties, font.unreadable_codes};
}

// The placed font, each glyph taken by take(index) (a copy, or the glyph
// itself where the source is not kept) and given its code and character.
template <typename Take>
BitmapFont placed_font(BitmapFont placed, const std::array<int, 256>& indices, const CodePage& page,
                       bool by_character, Take take) {
    placed.glyphs.reserve(static_cast<size_t>(
        std::count_if(indices.begin(), indices.end(), [](int index) { return index >= 0; })));
    for (int code = 0; code < 256; ++code) {
        const int index = indices[static_cast<size_t>(code)];
        if (index < 0) continue;
        BitmapGlyph& glyph = placed.glyphs.emplace_back(take(index));
        glyph.code = code;
        glyph.character = page.characters[code];
    }
    if (by_character) placed.code_page = page.name;
    return placed;
}

}  // namespace

BitmapFont placed_on_codes(const BitmapFont& font, const CodePage& page, bool page_given) {
    const bool by_character = keyed_by_character(font);
    const std::array<int, 256> indices = placed_indices(font, page, by_character, page_given);
    return placed_font(frame_without_glyphs(font), indices, page, by_character,
                       [&](int index) { return font.glyphs[static_cast<size_t>(index)]; });
}

BitmapFont placed_on_codes(BitmapFont&& font, const CodePage& page, bool page_given) {
    const bool by_character = keyed_by_character(font);
    const std::array<int, 256> indices = placed_indices(font, page, by_character, page_given);
    // Every glyph on one code, in the font's order (a font of codes read
    // or scaled from a VTB font): the glyphs stay where they are.
    size_t next = 0;
    for (const int index : indices)
        if (index >= 0 && static_cast<size_t>(index) == next) ++next;
    if (next == font.glyphs.size() && std::count_if(indices.begin(), indices.end(), [](int index) {
                                          return index >= 0;
                                      }) == static_cast<std::ptrdiff_t>(next)) {
        for (int code = 0; code < 256; ++code) {
            const int index = indices[static_cast<size_t>(code)];
            if (index < 0) continue;
            font.glyphs[static_cast<size_t>(index)].code = code;
            font.glyphs[static_cast<size_t>(index)].character = page.characters[code];
        }
        if (by_character) font.code_page = page.name;
        return std::move(font);
    }
    // A glyph placed on more than one code is moved on its last.
    std::vector<int> uses(font.glyphs.size());
    for (const int index : indices)
        if (index >= 0) ++uses[static_cast<size_t>(index)];
    std::vector<BitmapGlyph> glyphs = std::move(font.glyphs);
    return placed_font(std::move(font), indices, page, by_character, [&](int index) -> BitmapGlyph {
        BitmapGlyph& glyph = glyphs[static_cast<size_t>(index)];
        if (--uses[static_cast<size_t>(index)] == 0) return std::move(glyph);
        return glyph;
    });
}

void give_characters(BitmapFont& font, const CodePage& page) {
    for (BitmapGlyph& glyph : font.glyphs)
        glyph.character =
            glyph.code >= 0 && glyph.code < 256 ? page.characters[glyph.code] : no_key;
    font.code_page = page.name;
}

bool two_byte_set(const std::string& charset) { return two_byte_set_of(charset) != nullptr; }

void give_two_byte_characters(BitmapFont& font) {
    const TwoByteSet* set = two_byte_set_of(font.code_page);
    if (!set) return;
    const iconv_t converter = iconv_open("UTF-32LE", set->iconv_name);
    if (converter == reinterpret_cast<iconv_t>(-1)) return;
    for (BitmapGlyph& glyph : font.glyphs)
        glyph.character = two_byte_character(converter, *set, glyph.code);
    iconv_close(converter);
}

std::optional<PagePlacing> page_placing_most(const BitmapFont& font) {
    std::unordered_set<int32_t> characters;
    for (const BitmapGlyph& glyph : font.glyphs)
        if (glyph.character != no_key) characters.insert(glyph.character);
    std::optional<PagePlacing> most;
    for (const char* name : one_byte_pages) {
        const std::optional<CodePage> page = code_page(name);
        if (!page) continue;
        const size_t placed = static_cast<size_t>(
            std::count_if(page->characters.begin(), page->characters.end(),
                          [&](int32_t character) { return characters.count(character) != 0; }));
        if (placed && (!most || placed > most->characters)) most = PagePlacing{name, placed};
    }
    return most;
}
