#include "formats/psf_writer.h"

#include <string>

#include "formats/source_font.h"
#include "formats/utf8.h"

namespace {

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

int common_width(const ExportFont& font) {
    int narrowest = 0, widest = 0;
    for (const ExportGlyph& glyph : font.glyphs) {
        if (glyph.width == 0) continue;
        narrowest = narrowest ? std::min(narrowest, glyph.width) : glyph.width;
        widest = std::max(widest, glyph.width);
    }
    if (narrowest != widest)
        throw FormatError("its glyphs are " + std::to_string(narrowest) + " to " +
                          std::to_string(widest) +
                          " pixels wide; a console font needs one width (make one with vtb2vtm)");
    return widest;
}

}  // namespace

std::vector<uint8_t> psf_font_bytes(const ExportFont& font, bool version_1) {
    const int width = common_width(font);
    const int height = font.tallest;
    const size_t stride = static_cast<size_t>((width + 7) / 8);
    const size_t glyph_bytes = stride * static_cast<size_t>(height);
    if (version_1 && width != 8)
        throw FormatError("its glyphs are " + std::to_string(width) +
                          " pixels wide; PSF1 holds only 8 (write PSF2 instead)");

    std::vector<uint8_t> bytes;
    if (version_1) {
        bytes = {0x36, 0x04, 0x02, static_cast<uint8_t>(height)};  // 256 glyphs, a table
    } else {
        for (const uint32_t field :
             {0x864ab572u, 0u, 32u, 1u, 256u, static_cast<uint32_t>(glyph_bytes),
              static_cast<uint32_t>(height), static_cast<uint32_t>(width)})
            put32(bytes, field);
    }
    for (const ExportGlyph& glyph : font.glyphs) {
        std::vector<uint8_t> cell(glyph_bytes, 0);
        const size_t top = static_cast<size_t>(height - glyph.height);
        if (glyph.width)
            std::copy(glyph.image.begin(), glyph.image.end(), cell.begin() + top * stride);
        bytes.insert(bytes.end(), cell.begin(), cell.end());
    }
    for (int code = 0; code < 256; ++code) {
        const int32_t character = font.page.characters[code];
        const bool listed = font.glyphs[code].width != 0 && character >= 0;
        if (version_1) {
            if (listed && character <= 0xFFFF) {
                bytes.push_back(static_cast<uint8_t>(character));
                bytes.push_back(static_cast<uint8_t>(character >> 8));
            }
            bytes.insert(bytes.end(), {0xFF, 0xFF});
        } else {
            if (listed) append_utf8(bytes, static_cast<uint32_t>(character));
            bytes.push_back(0xFF);
        }
    }
    return bytes;
}
