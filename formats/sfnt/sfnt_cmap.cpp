/*
 * Builds the character map by sorting the entries, folding them into runs and writing those runs
 * as one or two subtables. The format 4 subtable is made for any map, even an empty one; format 12
 * joins it when the highest character lies above U+FFFF. Encoding records then point at the
 * subtables by offset, two records sharing each, so the subtable sizes must be known before the
 * records are written.
 */
#include "formats/sfnt/sfnt_cmap.h"

#include <algorithm>
#include <bit>

#include "formats/sfnt/sfnt_table.h"

namespace {

// Consecutive characters drawn with consecutive glyphs.
struct Run {
    int32_t first = 0;
    int32_t last = 0;
    uint16_t glyph = 0;  // the first character's
};

// The runs of a map sorted by character.
std::vector<Run> runs_of(const std::vector<CharacterGlyph>& map) {
    std::vector<Run> runs;
    for (const CharacterGlyph& entry : map) {
        if (!runs.empty()) {
            Run& run = runs.back();
            // Both the character and the glyph must continue the run, since a run stores just its
            // first glyph. The sum is done in int, so glyph 0 after glyph 65535 starts a new run.
            if (entry.character == run.last + 1 &&
                entry.glyph == run.glyph + run.last + 1 - run.first) {
                run.last = entry.character;
                continue;
            }
        }
        runs.push_back({entry.character, entry.character, entry.glyph});
    }
    return runs;
}

std::vector<uint8_t> format_4(const std::vector<CharacterGlyph>& map) {
    std::vector<CharacterGlyph> bmp;
    // U+FFFF is held back because the closing segment claims it.
    std::copy_if(map.begin(), map.end(), std::back_inserter(bmp),
                 [](const CharacterGlyph& entry) { return entry.character < 0xFFFF; });
    std::vector<Run> runs = runs_of(bmp);
    // The segment that must end the table, mapping U+FFFF to glyph 0.
    runs.push_back({0xFFFF, 0xFFFF, 0});
    // At least 1 thanks to the closing segment, so the power of two below is never 0. The search
    // fields count 2-byte entries: 5 segments give power 4 and the values 8, 2 and 2.
    const size_t segments = runs.size();
    const size_t power = std::bit_floor(segments);
    std::vector<uint8_t> out;
    put_big16(out, 4);
    // 14 bytes of header fields, 2 reserved, and four 2-byte arrays with an entry per segment: 3
    // segments make 40 bytes.
    put_big16(out, static_cast<int64_t>(16 + segments * 8));
    put_big16(out, 0);  // language
    put_big16(out, static_cast<int64_t>(segments * 2));
    put_big16(out, static_cast<int64_t>(power * 2));
    put_big16(out, std::countr_zero(power));
    put_big16(out, static_cast<int64_t>((segments - power) * 2));
    for (const Run& run : runs) put_big16(out, run.last);
    put_big16(out, 0);  // reserved
    for (const Run& run : runs) put_big16(out, run.first);
    // Glyph = character + delta, modulo 65536; the last segment's 1 wraps
    // U+FFFF round to glyph 0.
    for (const Run& run : runs) put_big16(out, run.first == 0xFFFF ? 1 : run.glyph - run.first);
    for (size_t i = 0; i < segments; ++i) put_big16(out, 0);  // no glyph index array
    return out;
}

// Takes the whole map, the characters of format 4 included. Each group stores its first glyph
// outright, so no delta is needed.
std::vector<uint8_t> format_12(const std::vector<CharacterGlyph>& map) {
    const std::vector<Run> runs = runs_of(map);
    std::vector<uint8_t> out;
    put_big16(out, 12);
    put_big16(out, 0);  // reserved
    put_big32(out, static_cast<int64_t>(16 + runs.size() * 12));
    put_big32(out, 0);  // language
    put_big32(out, static_cast<int64_t>(runs.size()));
    for (const Run& run : runs) {
        put_big32(out, run.first);
        put_big32(out, run.last);
        put_big32(out, run.glyph);
    }
    return out;
}

}  // namespace

SfntTable cmap_table(std::vector<CharacterGlyph> map) {
    // Both the run building and the look at the last entry for the highest character rely on this
    // order.
    std::sort(map.begin(), map.end(), [](const CharacterGlyph& a, const CharacterGlyph& b) {
        return a.character < b.character;
    });
    const bool beyond_bmp = !map.empty() && map.back().character > 0xFFFF;
    std::vector<std::vector<uint8_t>> subtables{format_4(map)};
    if (beyond_bmp) subtables.push_back(format_12(map));

    // Encoding records sorted by platform, then encoding; each names its
    // subtable by number.
    struct Encoding {
        int platform, encoding;
        size_t subtable;
    };
    const std::vector<Encoding> encodings =
        beyond_bmp ? std::vector<Encoding>{{0, 3, 0}, {0, 4, 1}, {3, 1, 0}, {3, 10, 1}}
                   : std::vector<Encoding>{{0, 3, 0}, {3, 1, 0}};

    std::vector<uint8_t> out;
    put_big16(out, 0);  // version
    put_big16(out, static_cast<int64_t>(encodings.size()));
    std::vector<size_t> offsets;
    // Offsets count from the start of the table: 4 header bytes and 8 per record, so the first
    // subtable lies at 20 with two records and at 36 with four.
    size_t offset = 4 + encodings.size() * 8;
    for (const std::vector<uint8_t>& subtable : subtables) {
        offsets.push_back(offset);
        offset += subtable.size();
    }
    for (const Encoding& encoding : encodings) {
        put_big16(out, encoding.platform);
        put_big16(out, encoding.encoding);
        put_big32(out, static_cast<int64_t>(offsets[encoding.subtable]));
    }
    for (const std::vector<uint8_t>& subtable : subtables)
        out.insert(out.end(), subtable.begin(), subtable.end());
    return {sfnt_tag("cmap"), out};
}
