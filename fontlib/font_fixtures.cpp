#include "font_fixtures.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

struct GlyphBytes {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint8_t> image;  // top row first, (width + 7) / 8 bytes per row
};

GlyphBytes encode_glyph(const GlyphPicture& glyph) {
    const size_t width = glyph.rows.empty() ? 0 : glyph.rows.front().size();
    if (width > 255 || glyph.rows.size() > 255)
        throw std::invalid_argument("glyph larger than 255 pixels");
    const size_t stride = (width + 7) / 8;
    GlyphBytes out{.width = static_cast<uint8_t>(width),
                   .height = static_cast<uint8_t>(glyph.rows.size()),
                   .image = std::vector<uint8_t>(stride * glyph.rows.size(), 0)};
    for (size_t y = 0; y < glyph.rows.size(); ++y) {
        const std::string& row = glyph.rows[y];
        if (row.size() != width) throw std::invalid_argument("glyph rows of unequal length");
        for (size_t x = 0; x < width; ++x) {
            if (row[x] == '#')
                out.image[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            else if (row[x] != '.')
                throw std::invalid_argument("glyph picture character other than '#' and '.'");
        }
    }
    return out;
}

int header_value(int given, int derived, int limit) {
    const int value = given < 0 ? derived : given;
    if (value > limit) throw std::invalid_argument("header value outside its field");
    return value;
}

}  // namespace

std::vector<uint8_t> font_file_bytes(const FontPicture& font) {
    const int first_code = font.full_set ? 0 : 32;
    const int glyph_count = font.full_set ? 256 : 96;
    const int glyphs_per_block = font.full_set ? 64 : 96;

    std::array<GlyphBytes, 256> glyphs{};
    std::array<bool, 256> listed{};
    int widest = 0;
    int tallest = 0;
    for (const GlyphPicture& picture : font.glyphs) {
        if (picture.code < first_code || picture.code >= first_code + glyph_count)
            throw std::invalid_argument("glyph code outside the font");
        if (listed[picture.code]) throw std::invalid_argument("glyph code listed twice");
        listed[picture.code] = true;
        glyphs[picture.code] = encode_glyph(picture);
        widest = std::max(widest, int{glyphs[picture.code].width});
        tallest = std::max(tallest, int{glyphs[picture.code].height});
    }
    const int row_bytes = header_value(font.row_bytes, (widest + 7) / 8, 127);
    const int slot_rows = header_value(font.slot_rows, tallest, 255);
    const size_t slot_bytes = static_cast<size_t>(row_bytes * slot_rows);

    std::vector<uint8_t> file{static_cast<uint8_t>(row_bytes | (font.full_set ? 0x80 : 0)),
                              static_cast<uint8_t>(slot_rows)};
    for (int block_start = first_code; block_start < first_code + glyph_count;
         block_start += glyphs_per_block) {
        for (int c = block_start; c < block_start + glyphs_per_block; ++c)
            file.push_back(glyphs[c].width);
        for (int c = block_start; c < block_start + glyphs_per_block; ++c)
            file.push_back(glyphs[c].height);
        for (int c = block_start; c < block_start + glyphs_per_block; ++c) {
            std::vector<uint8_t> slot(slot_bytes, 0);
            std::copy_n(glyphs[c].image.begin(), std::min(slot_bytes, glyphs[c].image.size()),
                        slot.begin());
            file.insert(file.end(), slot.begin(), slot.end());
        }
    }
    return file;
}

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
    std::string name = (std::filesystem::temp_directory_path() / "vtfont-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("can't create a temporary file");
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    if (!written) {
        std::remove(name.c_str());
        throw std::runtime_error("can't write the temporary file");
    }
    path_ = name;
}

TempFile::~TempFile() {
    std::remove(path_.c_str());
}
