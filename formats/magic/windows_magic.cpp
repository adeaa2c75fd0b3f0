/*
 * Recognises Windows bitmap fonts by their headers: a bare face by a known version and plausible
 * fields, an executable by following its DOS header to an NE one.
 */
#include "formats/little_endian.h"
#include "formats/magic/format_magic.h"
#include "formats/magic/windows_headers.h"

namespace {

bool has(std::span<const uint8_t> bytes, size_t at, const char* magic) {
    // Comparing first keeps the unsigned subtraction from wrapping.
    return at <= bytes.size() && bytes.size() - at >= 2 && bytes[at] == magic[0] &&
           bytes[at + 1] == magic[1];
}

}  // namespace

bool fnt_recognises(std::span<const uint8_t> bytes) {
    if (bytes.size() < fnt_version2_header) return false;
    const uint32_t version = get_le16(bytes, fnt_version_at);
    return (version == 0x200 || version == 0x300) && get_le16(bytes, fnt_pixel_height_at) > 0 &&
           bytes[fnt_first_code_at] <= bytes[fnt_last_code_at] &&
           (get_le16(bytes, fnt_type_at) & 1) == 0;
}

size_t ne_header(std::span<const uint8_t> bytes) {
    if (bytes.size() < dos_header_size || !has(bytes, 0, "MZ")) return 0;
    const size_t at = get_le32(bytes, new_header_at);
    // 0 can mean none, since MZ stands at offset 0, never NE.
    return has(bytes, at, "NE") && bytes.size() - at >= ne_header_size ? at : 0;
}

bool fon_recognises(std::span<const uint8_t> bytes) { return ne_header(bytes) != 0; }
