#include "glyph_blocks.h"

#include <cstdio>

namespace {

constexpr GlyphBlockRange blocks_of_96[] = {{32, 127}};
constexpr GlyphBlockRange blocks_of_256[] = {{0, 63}, {64, 127}, {128, 191}, {192, 255}};

}  // namespace

std::span<const GlyphBlockRange> glyph_blocks(uint8_t full_set) {
    if (full_set) return blocks_of_256;
    return blocks_of_96;
}

bool read_full_set(const char* path, uint8_t* full_set) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    const int first_byte = std::fgetc(file);
    std::fclose(file);
    if (first_byte == EOF) return false;
    *full_set = static_cast<uint8_t>(first_byte & 0x80);
    return true;
}
