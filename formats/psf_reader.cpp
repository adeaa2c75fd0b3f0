#include "formats/psf_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/grouped.h"
#include "formats/strike_list.h"
#include "formats/utf8.h"

namespace {

constexpr uint8_t psf1_magic[] = {0x36, 0x04};
constexpr uint8_t psf2_magic[] = {0x72, 0xb5, 0x4a, 0x86};
constexpr uint64_t psf1_header_bytes = 4;
constexpr uint64_t psf2_header_bytes = 32;
// No console font comes near this; a larger side is a damaged header, refused
// before anything is allocated for it.
constexpr uint64_t largest_side = 4096;

// 1 as "1 glyph", 3000 as "3,000 glyphs".
std::string counted(uint64_t number, const char* thing) {
    return grouped(number) + " " + thing + (number == 1 ? "" : "s");
}

template <size_t N>
bool starts_with(std::span<const uint8_t> bytes, const uint8_t (&magic)[N]) {
    return bytes.size() >= N && std::equal(magic, magic + N, bytes.begin());
}

uint32_t little32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// What the header says, before any of it is checked against the file.
struct PsfLayout {
    uint64_t glyphs_at = 0;  // the header's size: the first glyph's offset
    uint64_t glyph_count = 0;
    uint64_t glyph_bytes = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    bool has_table = false;
    bool utf8_table = false;  // PSF2's UTF-8 table, not PSF1's 16-bit values
};

void require_header(std::span<const uint8_t> bytes, uint64_t header_bytes, const char* kind) {
    if (bytes.size() < header_bytes)
        throw FormatError("the file holds " + counted(bytes.size(), "byte") + ", too few for a " +
                          kind + " header (" + counted(header_bytes, "byte") + ")");
}

PsfLayout psf1_layout(std::span<const uint8_t> bytes) {
    require_header(bytes, psf1_header_bytes, "PSF1");
    const uint8_t mode = bytes[2];
    PsfLayout layout;
    layout.glyphs_at = psf1_header_bytes;
    layout.glyph_count = (mode & 0x01) != 0 ? 512 : 256;
    layout.glyph_bytes = bytes[3];
    layout.width = 8;
    layout.height = bytes[3];
    layout.has_table = (mode & 0x06) != 0;
    return layout;
}

PsfLayout psf2_layout(std::span<const uint8_t> bytes) {
    require_header(bytes, psf2_header_bytes, "PSF2");
    const uint32_t version = little32(bytes, 4);
    if (version != 0)
        throw FormatError("the font is PSF2 version " + grouped(version) +
                          "; only version 0 is known");
    PsfLayout layout;
    layout.glyphs_at = little32(bytes, 8);
    layout.has_table = (little32(bytes, 12) & 0x01) != 0;
    layout.glyph_count = little32(bytes, 16);
    layout.glyph_bytes = little32(bytes, 20);
    layout.height = little32(bytes, 24);
    layout.width = little32(bytes, 28);
    layout.utf8_table = true;
    if (layout.glyphs_at < psf2_header_bytes)
        throw FormatError("the header gives its own size as " + counted(layout.glyphs_at, "byte") +
                          ", less than the 32 it takes");
    return layout;
}

PsfLayout psf_layout(std::span<const uint8_t> bytes) {
    if (starts_with(bytes, psf2_magic)) return psf2_layout(bytes);
    if (starts_with(bytes, psf1_magic)) return psf1_layout(bytes);
    throw FormatError("the file starts with neither the PSF1 nor the PSF2 mark");
}

uint64_t row_bytes(const PsfLayout& layout) { return (layout.width + 7) / 8; }

// Every length against the others and the file. The sides are bounded first,
// so that the products below stay far from 64-bit overflow.
void check_layout(const PsfLayout& layout, uint64_t file_bytes) {
    if (layout.width < 1 || layout.width > largest_side || layout.height < 1 ||
        layout.height > largest_side)
        throw FormatError("the glyphs are " + grouped(layout.width) + " x " +
                          grouped(layout.height) + " pixels; a side must be 1 to " +
                          grouped(largest_side));
    const uint64_t needed = layout.height * row_bytes(layout);
    if (layout.glyph_bytes != needed)
        throw FormatError("the header gives " + counted(layout.glyph_bytes, "byte") +
                          " a glyph, but " + grouped(layout.width) + " x " +
                          grouped(layout.height) + " glyphs take " + grouped(needed));
    if (layout.glyph_count == 0) throw FormatError("the header promises no glyphs");
    if (layout.glyphs_at + layout.glyph_count * layout.glyph_bytes > file_bytes)
        throw FormatError("the header promises " + counted(layout.glyph_count, "glyph") + " of " +
                          counted(layout.glyph_bytes, "byte") + " from byte " +
                          grouped(layout.glyphs_at) + ", but the file holds " +
                          counted(file_bytes, "byte"));
}

// One item of a glyph's entry in the Unicode table.
enum class Mark { character, sequence, end };
struct TableItem {
    Mark mark = Mark::end;
    int32_t character = 0;
};

// An item reader takes the item at `at` and moves past it; it gives nothing
// when the file ends first.
using ItemReader = std::optional<TableItem> (*)(std::span<const uint8_t>, size_t&, uint64_t);

// PSF1: a little-endian 16-bit value.
std::optional<TableItem> psf1_item(std::span<const uint8_t> bytes, size_t& at, uint64_t) {
    if (bytes.size() - at < 2) return std::nullopt;
    const int32_t value = bytes[at] | bytes[at + 1] << 8;
    at += 2;
    if (value == 0xFFFF) return TableItem{Mark::end};
    if (value == 0xFFFE) return TableItem{Mark::sequence};
    return TableItem{Mark::character, value};
}

[[noreturn]] void refuse_utf8(uint64_t glyph, size_t at) {
    throw FormatError("glyph " + grouped(glyph) +
                      "'s entry in the Unicode table holds malformed UTF-8 at byte " + grouped(at));
}

// PSF2: 0xFF, 0xFE or one UTF-8 character, decoded strictly: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
std::optional<TableItem> psf2_item(std::span<const uint8_t> bytes, size_t& at, uint64_t glyph) {
    if (at == bytes.size()) return std::nullopt;
    const uint8_t lead = bytes[at];
    if (lead == 0xFF || lead == 0xFE || lead < 0x80) {
        ++at;
        return lead == 0xFF   ? TableItem{Mark::end}
               : lead == 0xFE ? TableItem{Mark::sequence}
                              : TableItem{Mark::character, lead};
    }
    const Utf8Character character = utf8_character(bytes, at);
    if (character.cut_off) return std::nullopt;
    if (character.length == 0) refuse_utf8(glyph, at);
    at += character.length;
    return TableItem{Mark::character, character.value};
}

// Each glyph's characters, in the table's order. Only an entry's single
// characters count: what follows its first sequence mark are combining
// sequences, which one glyph of one character cannot stand for.
std::vector<std::vector<int32_t>> table_characters(std::span<const uint8_t> bytes,
                                                   const PsfLayout& layout) {
    const ItemReader read_item = layout.utf8_table ? psf2_item : psf1_item;
    size_t at = layout.glyphs_at + layout.glyph_count * layout.glyph_bytes;
    std::vector<std::vector<int32_t>> characters(layout.glyph_count);
    for (uint64_t glyph = 0; glyph < layout.glyph_count; ++glyph) {
        bool in_sequences = false;
        for (;;) {
            const std::optional<TableItem> item = read_item(bytes, at, glyph);
            if (!item)
                throw FormatError("the Unicode table ends after " + grouped(glyph) + " of " +
                                  counted(layout.glyph_count, "glyph"));
            if (item->mark == Mark::end) break;
            if (item->mark == Mark::sequence) in_sequences = true;
            if (item->mark == Mark::character && !in_sequences)
                characters[glyph].push_back(item->character);
        }
    }
    return characters;
}

// The glyph's rows as they are, but for the padding bits right of the width
// in each row's last byte, which are no pixels and so are cleared. The cell
// stands on the baseline: the PSF has no metrics.
BitmapGlyph psf_glyph(std::span<const uint8_t> bytes, const PsfLayout& layout, uint64_t number) {
    BitmapGlyph glyph;
    glyph.code = static_cast<int32_t>(number);
    glyph.advance = glyph.width = static_cast<int>(layout.width);
    glyph.height = static_cast<int>(layout.height);
    const auto start =
        bytes.begin() + static_cast<ptrdiff_t>(layout.glyphs_at + number * layout.glyph_bytes);
    glyph.bits.assign(start, start + static_cast<ptrdiff_t>(layout.glyph_bytes));
    const uint64_t stride = row_bytes(layout);
    const auto kept = static_cast<uint8_t>(0xFF << (stride * 8 - layout.width));
    for (uint64_t row = 0; row < layout.height; ++row)
        glyph.bits[row * stride + stride - 1] &= kept;
    return glyph;
}

// A character a glyph lists first is that glyph's own: glyphs before it that
// list the character only as a fallback no longer stand for it, so the
// placement's first glyph of the character is its own glyph.
void give_own_characters(std::vector<std::vector<int32_t>>& characters) {
    std::map<int32_t, size_t> owner;
    for (size_t glyph = characters.size(); glyph-- > 0;)
        if (!characters[glyph].empty()) owner[characters[glyph].front()] = glyph;
    for (size_t glyph = 0; glyph < characters.size(); ++glyph) {
        std::vector<int32_t>& listed = characters[glyph];
        for (size_t i = listed.size(); i-- > 1;) {
            const auto own = owner.find(listed[i]);
            if (own != owner.end() && own->second > glyph)
                listed.erase(listed.begin() + static_cast<long>(i));
        }
    }
}

}  // namespace

// A glyph the table lists for several characters is one BitmapGlyph for
// each, in the table's order, less those a later glyph lists first; a glyph
// it lists for none keeps only its code.
BitmapFont read_psf(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const PsfLayout layout = psf_layout(bytes);
    check_layout(layout, bytes.size());
    BitmapFont font;
    font.ascent = font.pixel_size = static_cast<int>(layout.height);
    font.spacing = Spacing::character_cell;
    std::vector<std::vector<int32_t>> characters =
        layout.has_table ? table_characters(bytes, layout) : std::vector<std::vector<int32_t>>{};
    give_own_characters(characters);
    for (uint64_t number = 0; number < layout.glyph_count; ++number) {
        const BitmapGlyph glyph = psf_glyph(bytes, layout, number);
        if (number >= characters.size() || characters[number].empty()) {
            font.glyphs.push_back(glyph);
            continue;
        }
        for (const int32_t character : characters[number])
            font.glyphs.emplace_back(glyph).character = character;
    }
    check_single_strike(font, options);
    return font;
}
