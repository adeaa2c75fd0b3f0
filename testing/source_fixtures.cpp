/*
 * Builds font files in three foreign formats as test input. The BDF writer prints text glyph by
 * glyph, while the .fnt writer first works out the whole layout, then fills a zeroed buffer at
 * fixed offsets. Both read ink from the same glyph pictures through inked() and picture_width().
 * The .hex writer takes no picture and repeats one fixed glyph over a range of characters.
 */
#include "testing/source_fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

bool inked(const SourceGlyphPicture& glyph, size_t row, size_t column) {
    return glyph.rows[row][column] == '#';
}

// The top row stands for all: the writers size their row buffers and loops by it, so a row of
// another length would be indexed out of bounds.
int picture_width(const SourceGlyphPicture& glyph) {
    return glyph.rows.empty() ? 0 : static_cast<int>(glyph.rows[0].size());
}

// Low byte first, written singly, so fields may sit at odd offsets as several in the .fnt header
// do. Bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& bytes, size_t at, unsigned value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

}  // namespace

std::string bdf_text(const SourcePicture& font) {
    std::string text;
    char line[200];
    // One call can add at most 199 characters, since snprintf cuts off what does not fit in line;
    // bitmap rows are therefore added a byte at a time.
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        text += line;
    };
    const int pixels = font.ascent + font.descent;
    // The 0 after the second %d multiplies by ten, as the name gives its point size in tenths: 16
    // pixels print as 16-160.
    add("STARTFONT 2.1\nFONT -test-fixture-medium-r-normal--%d-%d0-75-75-p-80-%s-%s\n", pixels,
        pixels, font.registry.c_str(), font.encoding.c_str());
    add("SIZE %d 75 75", pixels);
    if (font.bits_per_pixel != 1) add(" %d", font.bits_per_pixel);
    add("\nFONTBOUNDINGBOX %d %d 0 %d\n", 16, pixels, -font.descent);
    add("STARTPROPERTIES 5\nPIXEL_SIZE %d\nFONT_ASCENT %d\nFONT_DESCENT %d\n", pixels, font.ascent,
        font.descent);
    add("CHARSET_REGISTRY \"%s\"\nCHARSET_ENCODING \"%s\"\nENDPROPERTIES\n", font.registry.c_str(),
        font.encoding.c_str());
    add("CHARS %zu\n", font.glyphs.size());
    for (const SourceGlyphPicture& glyph : font.glyphs) {
        const int width = picture_width(glyph);
        const int height = static_cast<int>(glyph.rows.size());
        // SWIDTH is in thousandths of the font size: an advance of 6 at 16 pixels gives 375. With
        // glyphs to write, ascent + descent must not be 0.
        add("STARTCHAR c%04x\nENCODING %u\nSWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d %d %d\nBITMAP\n",
            glyph.code, glyph.code, glyph.advance * 1000 / pixels, glyph.advance, width, height,
            glyph.left, glyph.bottom);
        // Each row as whole bytes, bits_per_pixel bits a pixel, inked pixels
        // at full strength.
        const int bits = font.bits_per_pixel;
        for (size_t row = 0; row < glyph.rows.size(); ++row) {
            std::vector<uint8_t> bytes(static_cast<size_t>((width * bits + 7) / 8), 0);
            for (size_t column = 0; column < glyph.rows[row].size(); ++column)
                if (inked(glyph, row, column))
                    for (int b = 0; b < bits; ++b) {
                        // The leftmost pixel takes the highest bits. At 2 bits a pixel, ".##."
                        // sets bits 2 to 5 counted from the top, which is 0x3C; at 1 bit a pixel
                        // it is 0x60.
                        const size_t bit = column * bits + b;
                        bytes[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
                    }
            for (uint8_t byte : bytes) add("%02X", byte);
            text += '\n';
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return text;
}

std::vector<uint8_t> fnt_bytes(const SourcePicture& font, uint8_t charset) {
    if (font.glyphs.empty()) throw std::invalid_argument("a .fnt needs a glyph");
    // Start values that any code from 0 to 255 replaces; with no glyphs they would stay crossed,
    // hence the check above.
    uint32_t first = 255, last = 0;
    for (const SourceGlyphPicture& glyph : font.glyphs) {
        if (glyph.left != 0 || glyph.bottom != -font.descent || glyph.code > 255)
            throw std::invalid_argument("a .fnt glyph fills its cell, from code 0 to 255");
        first = std::min(first, glyph.code);
        last = std::max(last, glyph.code);
    }
    const int height = font.ascent + font.descent;
    // Each code's glyph; codes without one are blank and 1 wide.
    std::vector<SourceGlyphPicture> cells(last - first + 1);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = {static_cast<uint32_t>(first + i), 1, 0, -font.descent,
                    std::vector<std::string>(static_cast<size_t>(height), ".")};
    // Replaces the blanks by the real glyphs; where a code is listed twice, the later one stays.
    for (const SourceGlyphPicture& glyph : font.glyphs) {
        if (static_cast<int>(glyph.rows.size()) != height)
            throw std::invalid_argument("a .fnt glyph is as tall as the cell");
        cells[glyph.code - first] = glyph;
    }

    constexpr size_t header_size = 118;
    // An entry is a 16-bit width and a 16-bit file offset. Codes 65 to 67 need four entries, 16
    // bytes, so their images start at 118 + 16 = 134.
    const size_t table_size = (cells.size() + 1) * 4;  // one more entry ends the table
    size_t bits_size = 0;
    for (const SourceGlyphPicture& cell : cells)
        bits_size += static_cast<size_t>((picture_width(cell) + 7) / 8 * height);
    const std::string face_name = "Fixture";
    const size_t bits_at = header_size + table_size;
    const size_t face_at = bits_at + bits_size;
    // FreeType reads 148 header bytes whatever the version: a smaller file
    // would not be taken for a font.
    std::vector<uint8_t> bytes(std::max<size_t>(face_at + face_name.size() + 1, 148), 0);
    int widest = 0;
    for (const SourceGlyphPicture& cell : cells) widest = std::max(widest, picture_width(cell));

    put16(bytes, 0, 0x0200);  // version
    put32(bytes, 2, static_cast<unsigned>(bytes.size()));
    // A cell of 16 rows is 12 points.
    put16(bytes, 68, static_cast<unsigned>(height * 72 / 96));  // points at 96 dpi
    put16(bytes, 70, 96);
    put16(bytes, 72, 96);
    put16(bytes, 74, static_cast<unsigned>(font.ascent));
    put16(bytes, 83, 400);  // weight
    bytes[85] = charset;
    put16(bytes, 88, static_cast<unsigned>(height));
    put16(bytes, 91, static_cast<unsigned>(widest));
    put16(bytes, 93, static_cast<unsigned>(widest));
    bytes[95] = static_cast<uint8_t>(first);
    bytes[96] = static_cast<uint8_t>(last);
    // The space is stored relative to the first code: 2 in a font that starts at 30, and 0 where
    // the font has no space.
    bytes[98] = static_cast<uint8_t>(' ' >= first && ' ' <= last ? ' ' - first : 0);
    put32(bytes, 105, static_cast<unsigned>(face_at));
    put32(bytes, 113, static_cast<unsigned>(bits_at));

    // The character table, then each glyph a column of bytes after another:
    // all rows of its first eight pixels, then of the next eight.
    size_t at = bits_at;
    // `at` runs on across all cells and moves one byte per row of a strip. A cell 9 wide and 16
    // high takes 32 bytes, its ninth pixel column being the top bits of the last 16.
    for (size_t i = 0; i < cells.size(); ++i) {
        const SourceGlyphPicture& cell = cells[i];
        const int width = picture_width(cell);
        put16(bytes, header_size + i * 4, static_cast<unsigned>(width));
        put16(bytes, header_size + i * 4 + 2, static_cast<unsigned>(at));
        for (int strip = 0; strip < (width + 7) / 8; ++strip)
            for (size_t row = 0; row < static_cast<size_t>(height); ++row, ++at)
                for (int bit = 0; bit < 8 && strip * 8 + bit < width; ++bit)
                    if (inked(cell, row, static_cast<size_t>(strip * 8 + bit)))
                        bytes[at] |= static_cast<uint8_t>(0x80 >> bit);
    }
    // The closing entry has no width and points just past the last image, which is where the face
    // name begins.
    put16(bytes, header_size + cells.size() * 4, 0);
    put16(bytes, header_size + cells.size() * 4 + 2, static_cast<unsigned>(at));
    std::copy(face_name.begin(), face_name.end(), bytes.begin() + static_cast<long>(face_at));
    return bytes;
}

std::vector<uint8_t> hex_of_letter_a(int32_t first, int32_t end) {
    std::string hex;
    for (int32_t character = first; character < end; ++character) {
        char line[64];
        // Four digits are a minimum: 0x41 prints as 0041, 0x1F600 as 1F600. The 32 digits after
        // the colon are 16 rows of one byte.
        std::snprintf(line, sizeof line, "%04X:0000000018244242427E424242000000\n",
                      static_cast<unsigned>(character));
        hex += line;
    }
    return {hex.begin(), hex.end()};
}
