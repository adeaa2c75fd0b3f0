#include "formats/sfnt/sfnt_strike.h"

#include <algorithm>

namespace {

constexpr size_t eblc_header_bytes = 8;
constexpr size_t bitmap_size_bytes = 48;
constexpr size_t index_array_entry_bytes = 8;
constexpr size_t index_subtable_header_bytes = 8;
constexpr size_t ebdt_header_bytes = 4;
constexpr int horizontal = 0x01;

// EBDT: the version, then each glyph's small metrics and rows.
std::vector<uint8_t> glyph_data(std::span<const BitmapGlyph* const> glyphs,
                                std::vector<size_t>& offsets) {
    std::vector<uint8_t> out;
    put_big16(out, 2);
    put_big16(out, 0);
    for (const BitmapGlyph* glyph : glyphs) {
        offsets.push_back(out.size() - ebdt_header_bytes);
        put8(out, glyph->height);
        put8(out, glyph->width);
        put8(out, glyph->left);                    // bearingX
        put8(out, glyph->bottom + glyph->height);  // bearingY
        put8(out, glyph->advance);
        out.insert(out.end(), glyph->bits.begin(), glyph->bits.end());
    }
    offsets.push_back(out.size() - ebdt_header_bytes);
    return out;
}

// The sbitLineMetrics of the strike, for horizontal and vertical alike.
void put_line_metrics(std::vector<uint8_t>& out, int above, int below, int widest) {
    put8(out, above);
    put8(out, -below);
    put8(out, widest);
    put8(out, 1);  // caret slope: upright
    put8(out, 0);
    put8(out, 0);       // caret offset
    put8(out, 0);       // minOriginSB: every image starts at the origin
    put8(out, 0);       // minAdvanceSB: and ends at the advance
    put8(out, above);   // maxBeforeBL
    put8(out, -below);  // minAfterBL
    put_big16(out, 0);  // padding
}

}  // namespace

StrikeTables strike_tables(std::span<const BitmapGlyph* const> glyphs, int ppem,
                           int baseline_drop) {
    std::vector<size_t> offsets;
    std::vector<uint8_t> ebdt = glyph_data(glyphs, offsets);
    int widest = 0;
    for (const BitmapGlyph* glyph : glyphs) widest = std::max(widest, glyph->advance);
    const int last_glyph = static_cast<int>(glyphs.size()) - 1;

    const size_t index_array_at = eblc_header_bytes + bitmap_size_bytes;
    const size_t index_tables_bytes =
        index_array_entry_bytes + index_subtable_header_bytes + offsets.size() * 4;
    std::vector<uint8_t> eblc;
    put_big16(eblc, 2);
    put_big16(eblc, 0);
    put_big32(eblc, 1);  // one strike
    put_big32(eblc, static_cast<int64_t>(index_array_at));
    put_big32(eblc, static_cast<int64_t>(index_tables_bytes));
    put_big32(eblc, 1);  // one index subtable
    put_big32(eblc, 0);  // colorRef
    for (int direction = 0; direction < 2; ++direction)
        put_line_metrics(eblc, ppem - baseline_drop, baseline_drop, widest);
    put_big16(eblc, 0);
    put_big16(eblc, last_glyph);
    put8(eblc, ppem);  // ppemX
    put8(eblc, ppem);  // ppemY
    put8(eblc, 1);     // bitDepth
    put8(eblc, horizontal);

    // The index subtable array's one entry, then the subtable it points to.
    put_big16(eblc, 0);
    put_big16(eblc, last_glyph);
    put_big32(eblc, static_cast<int64_t>(index_array_entry_bytes));
    put_big16(eblc, 1);  // indexFormat
    put_big16(eblc, 1);  // imageFormat
    put_big32(eblc, static_cast<int64_t>(ebdt_header_bytes));
    for (const size_t offset : offsets) put_big32(eblc, static_cast<int64_t>(offset));
    return {{sfnt_tag("EBDT"), std::move(ebdt)}, {sfnt_tag("EBLC"), std::move(eblc)}};
}
