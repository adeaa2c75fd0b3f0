/*
 * Lays out a font file in two passes over the sorted tables: the first writes directory records
 * with offsets worked out ahead, the second appends the table bytes. Both passes must pad alike,
 * or the offsets would miss their tables. The whole-file checksum comes last, when every other
 * byte is in place.
 */
#include "formats/sfnt/sfnt_file.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t directory_header_bytes = 12;
constexpr size_t table_record_bytes = 16;
constexpr size_t head_adjustment_at = 8;
// What the checksum of the whole file, adjustment included, comes to.
constexpr uint32_t file_checksum = 0xB1B0AFBA;

// Rounds up to a multiple of 4: 5 becomes 8, while 8 and 0 stay.
size_t padded(size_t size) { return (size + 3) / 4 * 4; }

}  // namespace

std::vector<uint8_t> sfnt_file_bytes(std::vector<SfntTable> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const SfntTable& a, const SfntTable& b) { return a.tag < b.tag; });
    const size_t count = tables.size();
    // The directory's binary-search fields: the largest power of two not
    // above the count, in records of 16 bytes.
    const size_t power = std::bit_floor(count);
    std::vector<uint8_t> file;
    put_big32(file, 0x00010000);
    put_big16(file, static_cast<int64_t>(count));
    // With 10 tables the power is 8, and the three fields are 128, 3 and 32.
    put_big16(file, static_cast<int64_t>(power * table_record_bytes));
    put_big16(file, std::countr_zero(power));
    put_big16(file, static_cast<int64_t>((count - power) * table_record_bytes));

    size_t offset = directory_header_bytes + count * table_record_bytes;
    size_t head_at = 0;
    for (const SfntTable& table : tables) {
        put_big32(file, table.tag);
        put_big32(file, sfnt_checksum(table.bytes));
        put_big32(file, static_cast<int64_t>(offset));
        // The length without padding; only the offset advances by the padded size.
        put_big32(file, static_cast<int64_t>(table.bytes.size()));
        if (table.tag == sfnt_tag("head")) head_at = offset;
        offset += padded(table.bytes.size());
    }
    for (const SfntTable& table : tables) {
        file.insert(file.end(), table.bytes.begin(), table.bytes.end());
        file.resize(padded(file.size()), 0);
    }
    // The field must still be 0 when the sum is taken. It sits on a 4-byte boundary, so the value
    // written adds to the sum as one whole word.
    set_big32(file, head_at + head_adjustment_at, file_checksum - sfnt_checksum(file));
    return file;
}
