#include "formats/psf_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/utf8.h"

namespace {

// Appends a 32-bit number, least significant byte first.
void put_little32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

int common_width(const BitmapFont& font) {
    int narrowest = 0, widest = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.advance == 0) continue;
        narrowest = narrowest ? std::min(narrowest, glyph.advance) : glyph.advance;
        widest = std::max(widest, glyph.advance);
    }
    if (narrowest != widest)
        throw FormatError("its glyphs are " + std::to_string(narrowest) + " to " +
                          std::to_string(widest) +
                          " pixels wide; a console font needs one width (make one with vtb2vtm)");
    return widest;
}

// The glyph of every slot (null: blank), at least `least` of them.
std::vector<const BitmapGlyph*> slots_of(const BitmapFont& font, size_t least) {
    std::vector<const BitmapGlyph*> slots(least, nullptr);
    std::vector<const BitmapGlyph*> homeless;
    for (const BitmapGlyph& glyph : font.glyphs) {
        const auto code = static_cast<size_t>(glyph.code);
        if (glyph.code >= 0 && code < least && !slots[code])
            slots[code] = &glyph;
        else if (glyph.code < 0)
            homeless.push_back(&glyph);
    }
    size_t free = 0;
    for (const BitmapGlyph* glyph : homeless) {
        while (free < slots.size() && slots[free]) ++free;
        if (free == slots.size()) slots.push_back(nullptr);
        slots[free] = glyph;
    }
    return slots;
}

// Each glyph drawn into its cell of `width` x ascent + descent rows.
void put_cells(std::vector<uint8_t>& bytes, const BitmapFont& font,
               const std::vector<const BitmapGlyph*>& slots, int width) {
    const int height = font.ascent + font.descent;
    const size_t stride = static_cast<size_t>((width + 7) / 8);
    for (const BitmapGlyph* glyph : slots) {
        std::vector<uint8_t> cell(stride * static_cast<size_t>(height), 0);
        if (glyph) {
            const int top = font.ascent - (glyph->bottom + glyph->height);
            for (int row = 0; row < glyph->height; ++row)
                for (int column = 0; column < glyph->width; ++column) {
                    const int x = glyph->left + column, y = top + row;
                    if (x < 0 || x >= width || y < 0 || y >= height) continue;
                    if (glyph_pixel(*glyph, column, row))
                        cell[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] |=
                            static_cast<uint8_t>(0x80 >> (x % 8));
                }
        }
        bytes.insert(bytes.end(), cell.begin(), cell.end());
    }
}

// The glyphs, then the Unicode table: each slot's glyph's character.
void write_psf(const ByteSink& sink, const BitmapFont& font, bool version_1) {
    const int width = common_width(font);
    const int height = font.ascent + font.descent;
    const size_t glyph_bytes = static_cast<size_t>((width + 7) / 8 * height);
    if (width < 1 || height < 1)
        throw FormatError("its cell is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels; a PSF glyph has at least one pixel");
    if (version_1 && width != 8)
        throw FormatError("its glyphs are " + std::to_string(width) +
                          " pixels wide; PSF1 holds only 8 (write PSF2 instead)");
    std::vector<const BitmapGlyph*> slots = slots_of(font, 256);
    if (version_1 && slots.size() > 512)
        throw FormatError("it has " + std::to_string(slots.size()) +
                          " glyphs; PSF1 holds at most 512 (write PSF2 instead)");
    if (version_1 && slots.size() > 256) slots.resize(512, nullptr);

    std::vector<uint8_t> bytes;
    if (version_1) {
        const uint8_t mode = slots.size() > 256 ? 0x03 : 0x02;  // a table; 512 glyphs
        bytes = {0x36, 0x04, mode, static_cast<uint8_t>(height)};
    } else {
        for (const uint32_t field : {0x864ab572u, 0u, 32u, 1u, static_cast<uint32_t>(slots.size()),
                                     static_cast<uint32_t>(glyph_bytes),
                                     static_cast<uint32_t>(height), static_cast<uint32_t>(width)})
            put_little32(bytes, field);
    }
    put_cells(bytes, font, slots, width);
    for (const BitmapGlyph* glyph : slots) {
        const int32_t character = glyph ? glyph->character : no_key;
        if (version_1) {
            if (character >= 0 && character <= 0xFFFF) {
                bytes.push_back(static_cast<uint8_t>(character));
                bytes.push_back(static_cast<uint8_t>(character >> 8));
            }
            bytes.insert(bytes.end(), {0xFF, 0xFF});
        } else {
            if (character >= 0) append_utf8(bytes, static_cast<uint32_t>(character));
            bytes.push_back(0xFF);
        }
    }
    sink_write_block(sink, bytes.data(), bytes.size());
}

}  // namespace

void write_psf2(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    write_psf(sink, font, false);
}

void write_psf1(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    write_psf(sink, font, true);
}
