/*
 * Turns lines of hexadecimal text into bitmap glyphs. read_hex cuts the bytes into lines with
 * next_line, parse_line checks each line that is not empty, and hex_glyph converts its digits
 * without checks of its own. A fault found on a line goes through refuse, which throws, so the
 * caller gets a whole font or none. The lines are views into the caller's bytes until hex_glyph
 * writes the values into the glyph.
 */
#include "formats/hex_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>

#include "formats/strike_list.h"

namespace {

constexpr int unifont_rows = 16;
constexpr int unifont_descent = 2;
constexpr int32_t last_character = 0x10FFFF;

// The digit's value, or -1 for any other character. Text must pass require_hex before its values
// are shifted together, or a -1 would set all the bits.
int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

size_t leading_hex_digits(std::string_view text) {
    size_t digits = 0;
    while (digits < text.size() && hex_value(text[digits]) >= 0) ++digits;
    return digits;
}

// The line starting at `at` without its line end (LF or CRLF); `at` moves on
// to the next line.
std::string_view next_line(std::span<const uint8_t> bytes, size_t& at) {
    const auto start = bytes.begin() + static_cast<ptrdiff_t>(at);
    const auto end = std::find(start, bytes.end(), '\n');
    std::string_view line(reinterpret_cast<const char*>(bytes.data()) + at,
                          static_cast<size_t>(end - start));
    // Moves on before the '\r' is cut off, so that it is counted: "ab\r\n" gives a line of 3
    // characters and a step of 4. A last line without '\n' leaves `at` at the end of the bytes.
    at += line.size() + (end != bytes.end() ? 1 : 0);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

[[noreturn]] void refuse(size_t line, const std::string& what) {
    throw FormatError("line " + std::to_string(line) + ": " + what);
}

// A character as the user can find it on the line: itself when printable,
// its byte value otherwise.
std::string shown(char character) {
    if (character >= ' ' && character <= '~') return std::string("'") + character + "'";
    char text[16];
    // The cast keeps a negative char from being widened to eight digits such as FFFFFF8D.
    std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned char>(character));
    return text;
}

// `offset` is where the text starts in its line, counted from 0, while the reported column counts
// from 1. A bad fifth digit of the bitmap after "0042:" gives 5 + 4 + 1 = column 10.
void require_hex(std::string_view text, size_t offset, size_t line) {
    const size_t digits = leading_hex_digits(text);
    if (digits < text.size())
        refuse(line, shown(text[digits]) + " at column " + std::to_string(offset + digits + 1) +
                         " is not a hexadecimal digit");
}

struct HexLine {
    int32_t character = 0;
    std::string_view bitmap;
};

// A non-empty line, every part of it checked.
HexLine parse_line(std::string_view text, size_t line) {
    // Splits at the first colon; a second one lands in the bitmap and is refused there as no
    // digit.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) refuse(line, "no colon between the code and the bitmap");
    const std::string_view code = text.substr(0, colon);
    const std::string_view bitmap = text.substr(colon + 1);
    // The digits are checked before their number, so a stray character is reported by its column
    // and not as a wrong length.
    require_hex(code, 0, line);
    if (code.size() < 4 || code.size() > 6)
        refuse(line, "the code has " + std::to_string(code.size()) + " digits, not 4 to 6");
    // At most 6 digits make at most 0xFFFFFF, which int32_t holds, so the range can be tested
    // after the shifts.
    int32_t character = 0;
    for (const char digit : code) character = character << 4 | hex_value(digit);
    if (character > last_character)
        refuse(line,
               "the code " + std::string(code) + " lies beyond Unicode, which ends at 10FFFF");
    require_hex(bitmap, colon + 1, line);
    if (bitmap.size() != 32 && bitmap.size() != 64)
        refuse(line, "the bitmap has " + std::to_string(bitmap.size()) +
                         " digits, not 32 (8 x 16 pixels) or 64 (16 x 16)");
    return {character, bitmap};
}

// 32 digits are 16 rows of one byte, 64 digits 16 rows of two: the bitmap's
// bytes are already the glyph's rows.
BitmapGlyph hex_glyph(int32_t character, std::string_view bitmap) {
    BitmapGlyph glyph;
    glyph.character = character;
    // Each digit is 4 pixels and there are 16 rows, so 32 digits give a width of 8 and 64 give 16.
    glyph.advance = glyph.width = static_cast<int>(bitmap.size() / 4);
    glyph.bottom = -unifont_descent;
    glyph.height = unifont_rows;
    glyph.bits.resize(bitmap.size() / 2);
    for (size_t i = 0; i < glyph.bits.size(); ++i)
        glyph.bits[i] =
            static_cast<uint8_t>(hex_value(bitmap[2 * i]) << 4 | hex_value(bitmap[2 * i + 1]));
    return glyph;
}

}  // namespace

// Every line is checked. Where a character has more than one line, the
// first one counts.
BitmapFont read_hex(std::span<const uint8_t> bytes, const ReadOptions& options) {
    BitmapFont font;
    font.ascent = unifont_rows - unifont_descent;
    font.descent = unifont_descent;
    font.pixel_size = unifont_rows;
    font.spacing = Spacing::proportional;
    std::unordered_set<int32_t> seen;
    size_t at = 0;
    for (size_t number = 1; at < bytes.size(); ++number) {
        const std::string_view text = next_line(bytes, at);
        if (text.empty()) continue;
        const HexLine line = parse_line(text, number);
        // A repeated character has still been checked by parse_line before it is dropped. The
        // comparison is by value, so "0041" and "000041" are the same character.
        if (seen.insert(line.character).second)
            font.glyphs.push_back(hex_glyph(line.character, line.bitmap));
    }
    if (font.glyphs.empty()) throw FormatError("the file holds no glyph lines");
    check_single_strike(font, options);
    return font;
}
