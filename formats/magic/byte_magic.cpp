// The formats recognised by the bytes they open with.

#include <algorithm>
#include <string_view>

#include "formats/magic/format_magic.h"

namespace {

// The length is compared first, so short input is not read past its end. The cast matters where
// char is signed: there '\x8b' is negative and would not equal the byte 0x8b.
bool starts_with(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

}  // namespace

bool looks_like_bdf(std::span<const uint8_t> bytes) { return starts_with(bytes, "STARTFONT"); }
bool looks_like_pcf(std::span<const uint8_t> bytes) { return starts_with(bytes, "\1fcp"); }
bool looks_like_sfnt(std::span<const uint8_t> bytes) {
    // The length is given because the magic opens with a zero byte; without it the view would be
    // empty and match every file.
    return starts_with(bytes, std::string_view("\0\1\0\0", 4)) || starts_with(bytes, "true") ||
           starts_with(bytes, "OTTO");
}
bool looks_like_psf(std::span<const uint8_t> bytes) {
    return starts_with(bytes, "\x36\x04") || starts_with(bytes, "\x72\xb5\x4a\x86");
}
bool png_signature(std::span<const uint8_t> bytes) {
    return starts_with(bytes, "\x89PNG\r\n\x1a\n");
}
bool bmfont_recognises(std::span<const uint8_t> bytes) { return starts_with(bytes, "info "); }

Compression compression_of(std::span<const uint8_t> bytes) {
    if (starts_with(bytes, "\x1f\x8b")) return Compression::gzip;
    if (starts_with(bytes, "\x1f\x9d")) return Compression::lzw;
    if (starts_with(bytes, "BZh")) return Compression::bzip2;
    // The literal is split because the hexadecimal escape would otherwise take in the 7 as another
    // digit. The length of 6 keeps the closing zero byte in the comparison.
    if (starts_with(bytes, std::string_view("\xfd"
                                            "7zXZ\0",
                                            6)))
        return Compression::xz;
    if (starts_with(bytes, "\x28\xb5\x2f\xfd")) return Compression::zstd;
    return Compression::none;
}
