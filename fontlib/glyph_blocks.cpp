#include "glyph_blocks.h"

#include "dos.h"

namespace {

constexpr GlyphBlockRange blocks_of_96[] = {{32, 127}};
constexpr GlyphBlockRange blocks_of_256[] = {{0, 63}, {64, 127}, {128, 191}, {192, 255}};

}  // namespace

std::span<const GlyphBlockRange> glyph_blocks(uint8_t full_set) {
    if (full_set) return blocks_of_256;
    return blocks_of_96;
}

// Through the DOS services, as the font was loaded: a named pipe, read once
// already, then opens at once and reads empty.
bool read_full_set(const char* path, uint8_t* full_set) {
    const int handle = dos_open(path);
    if (handle < 0) return false;
    uint8_t first_byte = 0;
    const bool read = dos_read(handle, &first_byte, 1) == 1;
    dos_close(handle);
    if (!read) return false;
    *full_set = static_cast<uint8_t>(first_byte & 0x80);
    return true;
}
