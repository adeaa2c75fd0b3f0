/*
 * Turns UTF-8 strings into the big-endian UTF-16 storage of a name table, and filters text down to
 * a PostScript name. Records and string bytes grow in separate vectors and are joined at the end,
 * because each record needs its string's place in the storage while the records come first in the
 * table.
 */
#include "formats/sfnt/sfnt_name.h"

#include <string_view>

#include "formats/sfnt/sfnt_table.h"
#include "formats/utf8.h"

namespace {

constexpr char32_t replacement = 0xFFFD;

// The character starting at byte `at`, stepping past it; a byte that
// starts no whole character stands for the replacement character.
char32_t next_utf8(const std::string& text, size_t& at) {
    const Utf8Character character =
        utf8_character({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, at);
    // Stepping one byte keeps the caller's loop moving and lets decoding resume at the very next
    // byte.
    if (character.length == 0) {
        ++at;
        return replacement;
    }
    at += character.length;
    return static_cast<char32_t>(character.value);
}

std::vector<uint8_t> utf16be(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t at = 0; at < text.size();) {
        const char32_t character = next_utf8(text, at);
        if (character < 0x10000) {
            put_big16(out, character);
        } else {
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. The low
            // half needs no subtraction, as 0x10000 has its ten low bits clear.
            put_big16(out, 0xD800 + ((character - 0x10000) >> 10));
            put_big16(out, 0xDC00 + (character & 0x3FF));
        }
    }
    return out;
}

}  // namespace

SfntTable name_table(const std::vector<FontName>& names) {
    constexpr int windows = 3, unicode_bmp = 1, us_english = 0x0409;
    // 6 header bytes and 12 per record, so two names put the storage at 30.
    const size_t storage_at = 6 + names.size() * 12;
    std::vector<uint8_t> out, storage;
    put_big16(out, 0);  // format
    put_big16(out, static_cast<int64_t>(names.size()));
    put_big16(out, static_cast<int64_t>(storage_at));
    for (const FontName& name : names) {
        const std::vector<uint8_t> text = utf16be(name.text);
        put_big16(out, windows);
        put_big16(out, unicode_bmp);
        put_big16(out, us_english);
        put_big16(out, name.id);
        // The length is in bytes, 4 for "Ab". The offset counts from the start of the storage and
        // must be taken before this string is appended.
        put_big16(out, static_cast<int64_t>(text.size()));
        put_big16(out, static_cast<int64_t>(storage.size()));
        storage.insert(storage.end(), text.begin(), text.end());
    }
    out.insert(out.end(), storage.begin(), storage.end());
    return {sfnt_tag("name"), out};
}

std::string postscript_name(const std::string& text) {
    constexpr size_t longest = 63;
    // A name starting with a digit would read as a number: a letter first.
    std::string name = !text.empty() && text[0] >= '0' && text[0] <= '9' ? "F" : "";
    // Bytes from 0x80 up are dropped whether char is signed or not: they fail the first comparison
    // or the second. The added "F" counts towards the 63, so "9x15" becomes the five characters
    // "F9x15".
    for (const char c : text)
        if (c > ' ' && c < 0x7F &&
            std::string_view("[](){}<>/%").find(c) == std::string_view::npos &&
            name.size() < longest)
            name += c;
    return name.empty() ? "vtfont" : name;
}
