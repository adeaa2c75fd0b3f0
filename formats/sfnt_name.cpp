/*
 * Builds a name table from UTF-8 strings with a decoder of its own, and filters text down to a
 * PostScript name. Each string is decoded character by character, re-encoded as big-endian UTF-16
 * and added to a storage block that follows the records. Malformed input does not stop the work:
 * it yields replacement characters.
 */
#include "formats/sfnt_name.h"

#include <string_view>

#include "formats/sfnt_table.h"

namespace {

constexpr char32_t replacement = 0xFFFD;

// The character starting at byte `at`, stepping past it.
char32_t next_utf8(const std::string& text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    // Length by lead byte, 0 for one that can start nothing. 0xC0 and 0xC1 are left out because
    // they could only spell characters below 0x80.
    const int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    // `at` is already past the lead, so length - 1 bytes must remain. A cut-off sequence uses up
    // its lead alone, and its leftover bytes are decoded on their own.
    if (length == 0 || at + static_cast<size_t>(length - 1) > text.size()) return replacement;
    // Keeps the payload bits of the lead: mask 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte is not consumed, so 0xC3 0x41 gives the replacement character and
        // then "A".
        if ((byte(at) & 0xC0) != 0x80) return replacement;
        character = character << 6 | (byte(at++) & 0x3F);
    }
    // Indexed by length, to refuse overlong forms: 0xE0 0x80 0x80 decodes to 0, below the 0x800
    // that three bytes must reach. Surrogates are refused as well.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < smallest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character < 0xE000))
        return replacement;
    return character;
}

std::vector<uint8_t> utf16be(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t at = 0; at < text.size();) {
        const char32_t character = next_utf8(text, at);
        if (character < 0x10000) {
            put16(out, character);
        } else {
            // U+10348 leaves 0x348 after the subtraction, so the pair is 0xD800 and 0xDF48.
            put16(out, 0xD800 + ((character - 0x10000) >> 10));
            put16(out, 0xDC00 + (character & 0x3FF));
        }
    }
    return out;
}

}  // namespace

SfntTable name_table(const std::vector<FontName>& names) {
    constexpr int windows = 3, unicode_bmp = 1, us_english = 0x0409;
    const size_t storage_at = 6 + names.size() * 12;
    std::vector<uint8_t> out, storage;
    put16(out, 0);  // format
    put16(out, static_cast<int64_t>(names.size()));
    put16(out, static_cast<int64_t>(storage_at));
    for (const FontName& name : names) {
        const std::vector<uint8_t> text = utf16be(name.text);
        put16(out, windows);
        put16(out, unicode_bmp);
        put16(out, us_english);
        put16(out, name.id);
        put16(out, static_cast<int64_t>(text.size()));
        // Taken before the append, so it is where this string will start within the storage.
        put16(out, static_cast<int64_t>(storage.size()));
        storage.insert(storage.end(), text.begin(), text.end());
    }
    out.insert(out.end(), storage.begin(), storage.end());
    return {sfnt_tag("name"), out};
}

std::string postscript_name(const std::string& text) {
    constexpr size_t longest = 63;
    std::string name;
    // Unwanted characters are dropped, not replaced: "A b(1)" becomes "Ab1".
    for (const char c : text)
        if (c > ' ' && c < 0x7F &&
            std::string_view("[](){}<>/%").find(c) == std::string_view::npos &&
            name.size() < longest)
            name += c;
    return name.empty() ? "vtfont" : name;
}
