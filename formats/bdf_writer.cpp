#include "formats/bdf_writer.h"

#include <algorithm>
#include <cstdio>

namespace {

// printf onto the end of a string.
template <typename... Values>
void add(std::string& text, const char* format, Values... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    text += line;
}

// Two upper-case hexadecimal digits, as "%02X" gives them, without a
// formatted print for each of a bitmap's bytes.
void add_hex_byte(std::string& text, uint8_t byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

// An XLFD field holds no hyphen.
std::string xlfd_field(std::string name) {
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

}  // namespace

std::string bdf_font_text(const ExportFont& font) {
    std::vector<int> codes;
    int widest = 0, width_sum = 0;
    for (int code = 0; code < 256; ++code) {
        const ExportGlyph& glyph = font.glyphs[code];
        if (glyph.width == 0) continue;
        if (font.page.characters[code] < 0) continue;
        codes.push_back(code);
        widest = std::max(widest, glyph.width);
        width_sum += glyph.width;
    }
    const int pixels = std::max(font.tallest, 1);
    const int descent = font.baseline_drop;
    const int average = codes.empty() ? 0 : width_sum * 10 / static_cast<int>(codes.size());
    const char* spacing = fixed_pitch(font) ? "C" : "P";
    const std::string family = xlfd_field(font.family);

    std::string t;
    t += "STARTFONT 2.1\n";
    add(t, "FONT -vtfont-%s-Medium-R-Normal--%d-%d-72-72-%s-%d-ISO10646-1\n", family.c_str(),
        pixels, pixels * 10, spacing, average);
    add(t, "SIZE %d 72 72\n", pixels);
    add(t, "FONTBOUNDINGBOX %d %d 0 %d\n", widest, pixels, -descent);
    t += "STARTPROPERTIES 16\n";
    add(t, "FOUNDRY \"vtfont\"\nFAMILY_NAME \"%s\"\n", family.c_str());
    t += "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n";
    add(t, "PIXEL_SIZE %d\nPOINT_SIZE %d\nRESOLUTION_X 72\nRESOLUTION_Y 72\n", pixels, pixels * 10);
    add(t, "SPACING \"%s\"\nAVERAGE_WIDTH %d\n", spacing, average);
    add(t, "FONT_ASCENT %d\nFONT_DESCENT %d\n", pixels - descent, descent);
    t += "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n";
    add(t, "CHARS %zu\n", codes.size());
    for (const int code : codes) {
        const ExportGlyph& glyph = font.glyphs[code];
        const int32_t character = font.page.characters[code];
        add(t, character > 0xFFFF ? "STARTCHAR u%05X\n" : "STARTCHAR uni%04X\n", character);
        add(t, "ENCODING %d\nSWIDTH %d 0\nDWIDTH %d 0\n", character, glyph.width * 1000 / pixels,
            glyph.width);
        if (!glyph_has_ink(glyph)) {
            t += "BBX 0 0 0 0\nBITMAP\nENDCHAR\n";
            continue;
        }
        add(t, "BBX %d %d 0 %d\nBITMAP\n", glyph.width, glyph.height, -descent);
        const size_t stride = static_cast<size_t>((glyph.width + 7) / 8);
        for (size_t row = 0; row < static_cast<size_t>(glyph.height); ++row) {
            for (size_t b = 0; b < stride; ++b) add_hex_byte(t, glyph.image[row * stride + b]);
            t += '\n';
        }
        t += "ENDCHAR\n";
    }
    t += "ENDFONT\n";
    return t;
}
