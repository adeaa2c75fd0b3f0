#include "formats/bdf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/formatted.h"
#include "formats/adobe_glyph_names.h"
#include "formats/bitmap_font.h"
#include "formats/letter_heights.h"

namespace {

// printf onto the end of a string, a line of any length: a family name or a
// property may be long, and a cut line would run into the next.
__attribute__((format(printf, 2, 3))) void add(std::string& text, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    text += formatted(format, arguments);
    va_end(arguments);
}

constexpr char hex_digits[] = "0123456789ABCDEF";

// Two upper-case hexadecimal digits, as "%02X" gives them, without a
// formatted print for each of a bitmap's bytes.
void add_hex_byte(std::string& text, uint8_t byte) {
    text += hex_digits[byte >> 4];
    text += hex_digits[byte & 0x0F];
}

// A number as "%d" gives it, and upper-case hexadecimal digits of at least
// width digits as "%0*X" gives them: a glyph's lines are made of these, and
// a formatted print for each costs more than the rest of its lines.
void add_number(std::string& text, int value) {
    char digits[12];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void add_hex(std::string& text, uint32_t value, int width) {
    int count = width;
    while (count < 8 && (value >> (4 * count)) != 0) ++count;
    for (int digit = count - 1; digit >= 0; --digit)
        text += hex_digits[(value >> (4 * digit)) & 0x0F];
}

// A BDF line holds no control character (a newline in a name would end it),
// and an XLFD field no hyphen.
std::string one_line(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

std::string xlfd_field(std::string name) {
    name = one_line(std::move(name));
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

// The font's value of a property, or the one given.
std::string property(const BitmapFont& font, const std::string& name, const char* otherwise) {
    for (const auto& [key, value] : font.properties)
        if (key == name) return value;
    return otherwise;
}

// The properties vtfont writes itself, with their values by default.
constexpr struct {
    const char* name;
    const char* value;
} named_properties[] = {
    {"FOUNDRY", "vtfont"},
    {"WEIGHT_NAME", "Medium"},
    {"SLANT", "R"},
    {"SETWIDTH_NAME", "Normal"},
    {"ADD_STYLE_NAME", ""},
    {"X_HEIGHT", "the ink top of 'x'"},
    {"CAP_HEIGHT", "the ink top of 'H'"},
};

bool named_here(const std::string& name) {
    return std::any_of(std::begin(named_properties), std::end(named_properties),
                       [&](const auto& known) { return name == known.name; });
}

// "C" when every glyph has one advance and its ink lies within its cell,
// "M" for one advance alone, "P" otherwise.
const char* spacing_of(const BitmapFont& font) {
    if (font.glyphs.empty()) return "P";
    const int advance = font.glyphs.front().advance;
    bool in_cells = true;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.advance != advance) return "P";
        in_cells = in_cells && glyph.left >= 0 && glyph.left + glyph.width <= advance &&
                   glyph.bottom >= -font.descent && glyph.bottom + glyph.height <= font.ascent;
    }
    return in_cells ? "C" : "M";
}

// FreeType reads a FONT name of at most this many bytes and refuses the
// font past it.
constexpr size_t longest_font_name = 254;

// The font's XLFD name from its six named fields; where it would be longer
// than a reader takes, the longest fields are cut until it fits (the
// properties keep every field whole).
std::string font_name(std::array<std::string, 6> fields, int pixels, const char* spacing,
                      int average) {
    for (;;) {
        std::string name;
        add(name, "-%s-%s-%s-%s-%s-%s-%d-%d-72-72-%s-%d-ISO10646-1", fields[0].c_str(),
            fields[1].c_str(), fields[2].c_str(), fields[3].c_str(), fields[4].c_str(),
            fields[5].c_str(), pixels, pixels * 10, spacing, average);
        if (name.size() <= longest_font_name) return name;
        std::string& longest = *std::max_element(
            fields.begin(), fields.end(),
            [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        longest.resize(longest.size() - std::min(longest.size(), name.size() - longest_font_name));
    }
}

}  // namespace

void write_bdf(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    std::vector<const BitmapGlyph*> glyphs;
    int widest = 0, width_sum = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.character < 0) continue;
        glyphs.push_back(&glyph);
        widest = std::max(widest, glyph.advance);
        width_sum += glyph.advance;
    }
    const int pixels = std::max(font.ascent + font.descent, 1);
    const int descent = font.descent;
    const int average = glyphs.empty() ? 0 : width_sum * 10 / static_cast<int>(glyphs.size());
    const char* spacing = spacing_of(font);
    const std::string family = xlfd_field(font.family);
    const std::string foundry = xlfd_field(property(font, "FOUNDRY", "vtfont"));
    const std::string weight = xlfd_field(property(font, "WEIGHT_NAME", "Medium"));
    const std::string slant = xlfd_field(property(font, "SLANT", "R"));
    const std::string setwidth = xlfd_field(property(font, "SETWIDTH_NAME", "Normal"));
    const std::string add_style = xlfd_field(property(font, "ADD_STYLE_NAME", ""));
    const std::optional<int> x = x_height(font), cap = cap_height(font);
    std::vector<std::pair<std::string, std::string>> others;
    for (const auto& [name, value] : font.properties)
        if (!named_here(name)) others.emplace_back(name, value);

    constexpr size_t flush_bytes = 16384;
    std::string t;
    t.reserve(flush_bytes + 4096);
    t += "STARTFONT 2.1\n";
    t +=
        "FONT " +
        font_name({foundry, family, weight, slant, setwidth, add_style}, pixels, spacing, average) +
        "\n";
    add(t, "SIZE %d 72 72\n", pixels);
    add(t, "FONTBOUNDINGBOX %d %d 0 %d\n", widest, pixels, -descent);
    add(t, "STARTPROPERTIES %zu\n", 16 + others.size() + (x ? 1 : 0) + (cap ? 1 : 0));
    add(t, "FOUNDRY \"%s\"\nFAMILY_NAME \"%s\"\n", foundry.c_str(), family.c_str());
    add(t, "WEIGHT_NAME \"%s\"\nSLANT \"%s\"\nSETWIDTH_NAME \"%s\"\nADD_STYLE_NAME \"%s\"\n",
        weight.c_str(), slant.c_str(), setwidth.c_str(), add_style.c_str());
    add(t, "PIXEL_SIZE %d\nPOINT_SIZE %d\nRESOLUTION_X 72\nRESOLUTION_Y 72\n", pixels, pixels * 10);
    add(t, "SPACING \"%s\"\nAVERAGE_WIDTH %d\n", spacing, average);
    add(t, "FONT_ASCENT %d\nFONT_DESCENT %d\n", pixels - descent, descent);
    if (x) add(t, "X_HEIGHT %d\n", *x);
    if (cap) add(t, "CAP_HEIGHT %d\n", *cap);
    t += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n";
    for (const auto& [name, value] : others) {
        std::string quoted;  // a quote inside a BDF string is doubled
        for (const char c : one_line(value))
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        t += name + " \"" + quoted + "\"\n";
    }
    t += "ENDPROPERTIES\n";
    add(t, "CHARS %zu\n", glyphs.size());
    for (const BitmapGlyph* glyph : glyphs) {
        const int32_t character = glyph->character;
        // Tools that find glyphs by name (bdftopcf's X_HEIGHT) know Adobe's.
        t += "STARTCHAR ";
        if (const char* name = adobe_glyph_name(character))
            t += name;
        else if (character > 0xFFFF)
            t += 'u', add_hex(t, static_cast<uint32_t>(character), 5);
        else
            t += "uni", add_hex(t, static_cast<uint32_t>(character), 4);
        t += "\nENCODING ";
        add_number(t, character);
        t += "\nSWIDTH ";
        add_number(t, glyph->advance * 1000 / pixels);
        t += " 0\nDWIDTH ";
        add_number(t, glyph->advance);
        t += " 0\n";
        if (!glyph_has_ink(*glyph)) {
            t += "BBX 0 0 0 0\nBITMAP\nENDCHAR\n";
            continue;
        }
        t += "BBX ";
        for (const int value : {glyph->width, glyph->height, glyph->left, glyph->bottom}) {
            add_number(t, value);
            t += ' ';
        }
        t.back() = '\n';
        t += "BITMAP\n";
        const size_t stride = static_cast<size_t>(glyph_row_bytes(*glyph));
        for (size_t row = 0; row < static_cast<size_t>(glyph->height); ++row) {
            for (size_t b = 0; b < stride; ++b) add_hex_byte(t, glyph->bits[row * stride + b]);
            t += '\n';
        }
        t += "ENDCHAR\n";
        // Written on a few glyphs at a time rather than the whole font's
        // text grown in memory first.
        if (t.size() >= flush_bytes) {
            sink_write_block(sink, reinterpret_cast<const uint8_t*>(t.data()), t.size());
            t.clear();
        }
    }
    t += "ENDFONT\n";
    sink_write_block(sink, reinterpret_cast<const uint8_t*>(t.data()), t.size());
}
