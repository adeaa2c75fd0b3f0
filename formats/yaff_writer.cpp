// The yaff writer: the font's properties, then its glyphs in the font's
// order, each under its code and character labels. A glyph's metrics are
// written where they differ from the defaults: no bearings, and the shift-up
// most of the glyphs have, which the font states once.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "base/code_text.h"
#include "formats/yaff_format.h"
#include "formats/yaff_keys.h"

namespace {

void add_line(std::string& text, std::string_view key, const std::string& value) {
    text.append(key).append(": ").append(value).append("\n");
}

// Quoted where the plain value would read otherwise: empty, with spaces (or
// a return) at either end, or in quotes of its own; lines of its own where it has several.
void add_property(std::string& text, std::string_view key, const std::string& value) {
    if (value.find('\n') != std::string::npos) {
        text.append(key).append(":\n");
        for (size_t at = 0; at <= value.size();) {
            const size_t end = std::min(value.find('\n', at), value.size());
            text.append("    ").append(value, at, end - at).append("\n");
            at = end + 1;
        }
        return;
    }
    const auto is_space = [](char character) {
        return character == ' ' || character == '\t' || character == '\r';
    };
    const bool quoted = value.empty() || is_space(value.front()) || is_space(value.back()) ||
                        (value.front() == '"' && value.back() == '"');
    add_line(text, key, quoted ? '"' + value + '"' : value);
}

bool has_pixels(const BitmapGlyph& glyph) { return glyph.width > 0 && glyph.height > 0; }

// The shift-up of most glyphs with pixels, the lowest of equals; 0 for none.
int usual_shift_up(const BitmapFont& font) {
    std::map<int, int> counts;
    for (const BitmapGlyph& glyph : font.glyphs)
        if (has_pixels(glyph)) ++counts[glyph.bottom];
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

std::string character_label(int32_t character) {
    char label[32];
    std::snprintf(label, sizeof label, "u+%04X:\n", static_cast<unsigned>(character));
    return label;
}

void add_glyph(std::string& text, const BitmapGlyph& glyph, int shift_up) {
    if (glyph.character == no_key && glyph.code == no_key)
        throw FormatError("a glyph has neither a character nor a code to label it by");
    text += '\n';
    if (glyph.code != no_key) text += code_text(glyph.code) + ":\n";
    if (glyph.character != no_key) text += character_label(glyph.character);
    // A glyph without pixels is `-`; its advance is all right bearing.
    const int left = has_pixels(glyph) ? glyph.left : 0;
    const int width = has_pixels(glyph) ? glyph.width : 0;
    if (!has_pixels(glyph)) text += "    -\n";
    for (int row = 0; row < glyph.height && has_pixels(glyph); ++row) {
        text += "    ";
        for (int column = 0; column < glyph.width; ++column)
            text += glyph_pixel(glyph, column, row) ? '@' : '.';
        text += '\n';
    }
    const std::string indent = "    ";
    if (left != 0) add_line(text, indent + std::string(yaff_left_bearing), std::to_string(left));
    if (glyph.advance - left - width != 0)
        add_line(text, indent + std::string(yaff_right_bearing),
                 std::to_string(glyph.advance - left - width));
    if (has_pixels(glyph) && glyph.bottom != shift_up)
        add_line(text, indent + std::string(yaff_shift_up), std::to_string(glyph.bottom));
}

}  // namespace

void write_yaff(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    std::string text;
    if (!font.family.empty()) add_property(text, yaff_family, font.family);
    if (!font.style.empty()) add_property(text, yaff_subfamily, font.style);
    add_line(text, yaff_pixel_size, std::to_string(font.pixel_size));
    add_line(text, yaff_ascent, std::to_string(font.ascent));
    add_line(text, yaff_descent, std::to_string(font.descent));
    add_line(text, yaff_spacing, std::string(yaff_spacings[static_cast<int>(font.spacing)]));
    if (!font.code_page.empty()) add_property(text, yaff_encoding, font.code_page);
    const int shift_up = usual_shift_up(font);
    if (shift_up != 0) add_line(text, yaff_shift_up, std::to_string(shift_up));
    for (const auto& [name, value] : font.properties) {
        const std::string key = yaff_key(name);
        if (!yaff_is_key(key))
            throw FormatError("the property name '" + name + "' can't be a yaff key");
        if (!yaff_key_is_a_field(key)) add_property(text, key, value);
    }
    for (const BitmapGlyph& glyph : font.glyphs) add_glyph(text, glyph, shift_up);
    sink_write_block(sink, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
