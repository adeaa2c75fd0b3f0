/*
 * Builds a font file from glyph pictures, and reads single glyphs back out of such bytes as
 * pictures. Both directions walk the blocks given by font_file_blocks and take slot sizes from the
 * header. Building encodes every picture before it writes anything, because the header depends on
 * the widest and tallest glyph. Bad pictures throw, while a glyph that can't be found in a file
 * comes back empty.
 */
#include "testing/font_fixtures.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "fontlib/font_file.h"

namespace {

// The defaults stand for a code without a picture: no size and no image bytes.
struct GlyphBytes {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint8_t> image;  // top row first, (width + 7) / 8 bytes per row
};

GlyphBytes encode_glyph(const GlyphPicture& glyph) {
    const size_t width = glyph.rows.empty() ? 0 : glyph.rows.front().size();
    // Tested before the casts below, since width and height are stored in one byte each.
    if (width > 255 || glyph.rows.size() > 255)
        throw std::invalid_argument("glyph larger than 255 pixels");
    const size_t stride = (width + 7) / 8;
    GlyphBytes out{.width = static_cast<uint8_t>(width),
                   .height = static_cast<uint8_t>(glyph.rows.size()),
                   .image = std::vector<uint8_t>(stride * glyph.rows.size(), 0)};
    for (size_t y = 0; y < glyph.rows.size(); ++y) {
        const std::string& row = glyph.rows[y];
        // Tested before the row's pixels are read, so that row[x] stays in range.
        if (row.size() != width) throw std::invalid_argument("glyph rows of unequal length");
        // The leftmost pixel is the high bit: x = 9 sets 0x80 >> 1 = 0x40 in the row's second
        // byte.
        for (size_t x = 0; x < width; ++x) {
            if (row[x] == '#')
                out.image[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            else if (row[x] != '.')
                throw std::invalid_argument("glyph picture character other than '#' and '.'");
        }
    }
    return out;
}

// A negative given value selects the derived one. Derived values always fit, as glyphs end at 255
// pixels: at most 32 row bytes and 255 rows. So only an explicit value can throw.
int header_value(int given, int derived, int limit) {
    const int value = given < 0 ? derived : given;
    if (value > limit) throw std::invalid_argument("header value outside its field");
    return value;
}

}  // namespace

std::vector<uint8_t> font_file_bytes(const FontPicture& font) {
    const int first_code = font_file_blocks(font.full_set).front().first;
    const int last_code = font_file_blocks(font.full_set).back().last;

    // Indexed by code, so the order of the pictures doesn't matter.
    std::array<GlyphBytes, 256> glyphs{};
    std::array<bool, 256> listed{};
    int widest = 0;
    int tallest = 0;
    for (const GlyphPicture& picture : font.glyphs) {
        if (picture.code < first_code || picture.code > last_code)
            throw std::invalid_argument("glyph code outside the font");
        // A separate flag is needed because an empty picture encodes to the same zeros as a code
        // not listed.
        if (listed[picture.code]) throw std::invalid_argument("glyph code listed twice");
        listed[picture.code] = true;
        glyphs[picture.code] = encode_glyph(picture);
        widest = std::max(widest, int{glyphs[picture.code].width});
        tallest = std::max(tallest, int{glyphs[picture.code].height});
    }
    // A widest glyph of 9 pixels gives (9 + 7) / 8 = 2 bytes a row.
    const int row_bytes = header_value(font.row_bytes, (widest + 7) / 8, 127);
    const int slot_rows = header_value(font.slot_rows, tallest, 255);
    const FontHeader header = font_header(static_cast<uint8_t>(row_bytes),
                                          static_cast<uint8_t>(slot_rows), font.full_set);

    std::vector<uint8_t> file;
    const ByteSink sink = memory_sink(file);
    font_write_header(sink, header);
    for (const GlyphBlockRange& block : font_file_blocks(font.full_set)) {
        std::vector<FileGlyph> file_glyphs;
        // Every code of the block gets an entry, listed or not, so that an entry's position gives
        // its code.
        for (int c = block.first; c <= block.last; ++c)
            file_glyphs.push_back({glyphs[c].width, glyphs[c].height, glyphs[c].image.data(),
                                   glyphs[c].image.size()});
        font_write_block(sink, header_slot_bytes(header), file_glyphs);
    }
    return file;
}

FileGlyphPicture glyph_in_file(const std::vector<uint8_t>& file, uint8_t code) {
    // The header's two bytes must be there before they are read.
    if (file.size() < 2) return {};
    const FontHeader header{file[0], file[1]};
    const bool full_set = header_full_set(header);
    const uint16_t glyphs = block_glyphs(full_set);
    size_t block_at = 2;
    for (const GlyphBlockRange& range : font_file_blocks(full_set)) {
        if (code >= range.first && code <= range.last) {
            // The whole block must be in the file, even when the glyph itself lies before the cut.
            if (block_at + block_bytes(header) > file.size()) return {};
            // Offsets count from the block's first code: code 65 in a block from 32 has index 33.
            const auto index = static_cast<uint16_t>(code - range.first);
            FileGlyphPicture glyph;
            glyph.width = file[block_at + block_width_offset(index)];
            const int height = file[block_at + block_height_offset(glyphs, index)];
            const size_t slot =
                block_at + block_slot_offset(glyphs, header_slot_bytes(header), index);
            // Rows are packed at the glyph's own width, not the header's row bytes: a 5-pixel
            // glyph takes one byte a row even in slots two bytes wide.
            const int stride = (glyph.width + 7) / 8;
            for (int y = 0; y < height; ++y) {
                std::string row;
                for (int x = 0; x < glyph.width; ++x)
                    row += file[slot + static_cast<size_t>(y * stride + x / 8)] >> (7 - x % 8) & 1
                               ? '#'
                               : '.';
                glyph.rows.push_back(row);
            }
            return glyph;
        }
        // All blocks of a file have the same size, so each one passed over moves the start by the
        // same amount.
        block_at += block_bytes(header);
    }
    return {};
}
