/*
 * Supplies the names, the glyph order, the comments and the checked numbers that C source is put
 * together from. glyphs_by_character and checked_field throw FormatError for what a table cannot
 * hold. Their messages name a glyph through character_comment, which checked_field's callers reach
 * by way of field_of.
 */
#include "formats/c_text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "base/file_name.h"
#include "base/formatted.h"

std::string c_identifier(const WriteOptions& options) {
    std::string name = path_file_name(options.out_name);
    // Without a dot, find gives npos and the whole name is kept. A name that begins with a dot
    // becomes empty and ends up as "font".
    name = name.substr(0, name.find('.'));
    // The cast is needed because isalnum is undefined for negative values other than EOF, and
    // bytes past 0x7F are negative where char is signed.
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
    if (name.empty()) return "font";
    if (std::isdigit(static_cast<unsigned char>(name.front()))) return "font_" + name;
    return name;
}

std::string c_guard(const std::string& identifier) {
    std::string guard = identifier;
    for (char& character : guard)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return guard + "_H";
}

std::vector<const BitmapGlyph*> glyphs_by_character(const BitmapFont& font) {
    // These point into font.glyphs, so they hold only while the font lives and its glyph vector is
    // left alone.
    std::vector<const BitmapGlyph*> glyphs;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character == no_key) throw FormatError("a glyph has no character");
        glyphs.push_back(&glyph);
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const BitmapGlyph* a, const BitmapGlyph* b) {
        return a->character < b->character;
    });
    const auto twice = std::adjacent_find(
        glyphs.begin(), glyphs.end(),
        [](const BitmapGlyph* a, const BitmapGlyph* b) { return a->character == b->character; });
    if (twice != glyphs.end())
        throw FormatError("two glyphs of " + character_comment((*twice)->character));
    return glyphs;
}

std::string character_comment(int32_t character) {
    char text[32];
    const bool shown = character > ' ' && character < 0x7F && character != '*' &&
                       character != '/' && character != '\\';
    // The longest result, eight hex digits and a quoted character, is 14 characters and fits the
    // buffer. The format without %c leaves the last argument unused, which printf allows.
    std::snprintf(text, sizeof text, shown ? "U+%04X '%c'" : "U+%04X",
                  static_cast<unsigned>(character), static_cast<char>(character));
    return text;
}

void append_formatted(std::string& text, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    text += formatted(format, arguments);
    va_end(arguments);
}

int checked_field(int value, int lowest, int highest, const std::string& what) {
    // Both bounds are themselves allowed. The value is handed back so that a call can stand right
    // among the arguments of append_formatted.
    if (value < lowest || value > highest)
        throw FormatError(what + ", " + std::to_string(value) + ", lies outside " +
                          std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

std::string field_of(const char* name, int32_t character) {
    return "the " + std::string(name) + " of " + character_comment(character);
}
