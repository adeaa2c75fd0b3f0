#include "formats/vtb_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

#include "base/code_text.h"
#include "base/grouped.h"
#include "fontlib/font.h"
#include "fontlib/font_file.h"
#include "fontlib/glyph_lookup.h"
#include "formats/glyph_ink.h"

namespace {

// Where a glyph's ink lies: columns from its origin (first and last), rows
// as levels, 0 the row just above the baseline and -1 the one below it.
struct InkBounds {
    bool any = false;
    int left = INT_MAX, right = INT_MIN;
    int top = INT_MIN, bottom = INT_MAX;
};

InkBounds ink_bounds(const BitmapGlyph& glyph) {
    const GlyphInk ink = glyph_ink(glyph);
    if (!ink.any) return {};
    const int top_level = glyph.bottom + glyph.height - 1;
    return {true, glyph.left + ink.first_column, glyph.left + ink.last_column,
            top_level - ink.first_row, top_level - ink.last_row};
}

// The format's loader holds each block in one memory area of at most this
// many bytes.
constexpr uint32_t largest_block = 65472;

bool in_set(int code, bool full_set) {
    return full_set ? code >= 0 && code <= 255 : code >= 32 && code <= 127;
}

// The first glyph of each code of the set; null where there is none.
std::array<const BitmapGlyph*, 256> glyphs_by_code(const BitmapFont& font, bool full_set) {
    std::array<const BitmapGlyph*, 256> by_code{};
    for (const BitmapGlyph& glyph : font.glyphs)
        if (in_set(glyph.code, full_set) && !by_code[static_cast<size_t>(glyph.code)])
            by_code[static_cast<size_t>(glyph.code)] = &glyph;
    return by_code;
}

struct VtbGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    int shift = 0;           // columns its ink moves right, so that none lies left of the origin
    size_t at = 0;           // where its image starts in the images of all glyphs
    size_t image_bytes = 0;  // height rows of (width + 7) / 8 bytes
};

// The slot of a font: today's widest row bytes x tallest rows where that
// fits a block; otherwise the smallest row bytes x rows (each within the
// header's fields) that holds the largest single image, which is all the
// loader asks of a slot.
FontHeader slot_header(int widest, int tallest, int largest_image, bool full_set) {
    const FontHeader plain = font_header(static_cast<uint8_t>((widest + 7) / 8),
                                         static_cast<uint8_t>(tallest), full_set);
    if (block_bytes(plain) <= largest_block) return plain;
    FontHeader best = plain;
    for (int row_bytes = 1; row_bytes <= INT8_MAX; ++row_bytes) {
        const int rows = (largest_image + row_bytes - 1) / row_bytes;
        if (rows < 1 || rows > UINT8_MAX) continue;
        const FontHeader header =
            font_header(static_cast<uint8_t>(row_bytes), static_cast<uint8_t>(rows), full_set);
        if (header_slot_bytes(header) < header_slot_bytes(best)) best = header;
    }
    return best;
}

// Eight bytes as one number, the first byte the highest, and back: one
// load or store, and a swap where the machine's order is the other.
uint64_t word_at(const uint8_t* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

void put_word(uint64_t word, uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

// Sets the source's inked pixels in a blank image of `stride` bytes a row,
// its top row the ink's, the source's column 0 at column `left` (less than
// 0 where the source's first columns are blank); images_end is the end of
// the buffer of all images, which are stamped in the order they lie. The
// ink lies within the image, so what falls outside it is blank: a row of
// up to 64 pixels, in the source and in the image, is read as one number,
// shifted into place and written as one (its bytes past the row are 0, on
// rows and images written later); a wider one a byte at a time, each into
// the two image bytes it falls on.
void stamp_ink(const BitmapGlyph& source, const InkBounds& ink, int left, int stride,
               uint8_t* image, const uint8_t* images_end) {
    const int source_stride = glyph_row_bytes(source);
    const uint8_t last_mask = last_byte_mask(static_cast<unsigned>(source.width));
    const int top_level = source.bottom + source.height - 1;
    const uint8_t* bytes =
        source.bits.data() + static_cast<size_t>(top_level - ink.top) * source_stride;
    uint8_t* const image_end = image + (ink.top - ink.bottom + 1) * stride;
    if (source_stride <= 8 && stride <= 8) {
        const uint8_t* const bits_end = source.bits.data() + source.bits.size();
        const uint64_t kept = source.width >= 64 ? ~uint64_t{0} : ~(~uint64_t{0} >> source.width);
        for (uint8_t* row = image; row < image_end; row += stride, bytes += source_stride) {
            uint64_t pixels = 0;
            if (bits_end - bytes >= 8)
                pixels = word_at(bytes);
            else
                for (int at = 0; at < source_stride; ++at)
                    pixels |= uint64_t{bytes[at]} << (56 - 8 * at);
            pixels &= kept;
            pixels = left >= 0 ? pixels >> left : pixels << -left;
            if (images_end - row >= 8)
                put_word(pixels, row);
            else
                for (int at = 0; at < stride; ++at)
                    row[at] = static_cast<uint8_t>(pixels >> (56 - 8 * at));
        }
        return;
    }
    const int floor_byte = left >= 0 ? left / 8 : -((7 - left) / 8);  // rounded down
    const int shift = left - floor_byte * 8;
    for (uint8_t* row = image; row < image_end; row += stride, bytes += source_stride)
        for (int at = 0; at < source_stride; ++at) {
            const unsigned byte = at == source_stride - 1 ? bytes[at] & last_mask : bytes[at];
            if (byte == 0) continue;
            const int to = floor_byte + at;
            if (to >= 0 && to < stride) row[to] |= static_cast<uint8_t>(byte >> shift);
            if (shift != 0 && to + 1 >= 0 && to + 1 < stride)
                row[to + 1] |= static_cast<uint8_t>(byte << (8 - shift));
        }
}

bool widened(const BitmapGlyph& glyph, const InkBounds& ink) {
    return ink.any && (ink.left < 0 || ink.right >= std::max(glyph.advance, 0));
}

}  // namespace

BitmapFont current_vtb_font() {
    BitmapFont font;
    const bool full_set = font_full_set();
    const int drop = font_baseline_drop();
    int tallest = 0, width = -1;
    bool one_width = true;
    const int first_code = full_set ? 0 : 32, last_code = full_set ? 255 : 127;
    // Room for every code of the set: the glyphs are never moved.
    font.glyphs.reserve(static_cast<size_t>(last_code - first_code + 1));
    for (int code = first_code; code <= last_code; ++code) {
        const GlyphView view = font_glyph(static_cast<uint8_t>(code));
        if (view.width == 0) continue;
        BitmapGlyph& glyph = font.glyphs.emplace_back();
        glyph.code = code;
        glyph.advance = glyph.width = view.width;
        glyph.height = view.height;
        glyph.bottom = -drop;
        // The loaded image lies bottom row first, as the font library stamps
        // it; bits past the width are drawn but are no pixels of the glyph.
        const size_t stride = glyph_stride(view.width);
        const uint8_t last_mask = last_byte_mask(view.width);
        glyph.bits.resize(stride * view.height);
        uint8_t* to = glyph.bits.data();
        for (size_t row = view.height; row-- > 0;) {
            const uint8_t* from = view.image + row * stride;
            for (size_t at = 0; at + 1 < stride; ++at) *to++ = from[at];
            *to++ = from[stride - 1] & last_mask;
        }
        tallest = std::max(tallest, glyph.height);
        one_width = one_width && (width < 0 || width == glyph.width);
        width = glyph.width;
    }
    font.ascent = tallest - drop;
    font.descent = drop;
    font.pixel_size = tallest;
    font.spacing = one_width ? Spacing::character_cell : Spacing::proportional;
    return font;
}

bool vtb_needs_full_set(const BitmapFont& font) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(), [](const BitmapGlyph& glyph) {
        return in_set(glyph.code, true) && !in_set(glyph.code, false);
    });
}

std::vector<int> vtb_missing_codes(const BitmapFont& font, bool full_set) {
    const auto by_code = glyphs_by_code(font, full_set);
    std::vector<int> missing;
    for (int code = 0; code < 256; ++code)
        if (in_set(code, full_set) && !by_code[static_cast<size_t>(code)]) missing.push_back(code);
    return missing;
}

int vtb_widened_glyphs(const BitmapFont& font, bool full_set) {
    int count = 0;
    for (const BitmapGlyph* glyph : glyphs_by_code(font, full_set))
        if (glyph && widened(*glyph, ink_bounds(*glyph))) ++count;
    return count;
}

// The ink of every glyph of the set, and the font's bottom line: its
// descent, or the lowest inked row where a glyph reaches further.
struct SetInk {
    std::array<InkBounds, 256> inks;
    int bottom_line = 0;
};

SetInk set_ink(const BitmapFont& font, const std::array<const BitmapGlyph*, 256>& by_code) {
    SetInk set;
    set.bottom_line = -font.descent;
    for (size_t code = 0; code < 256; ++code) {
        if (!by_code[code]) continue;
        set.inks[code] = ink_bounds(*by_code[code]);
        if (set.inks[code].any) set.bottom_line = std::min(set.bottom_line, set.inks[code].bottom);
    }
    return set;
}

VtbBaseline vtb_baseline(const BitmapFont& font, bool full_set) {
    const SetInk set = set_ink(font, glyphs_by_code(font, full_set));
    const InkBounds& a = set.inks['A'];
    return a.any ? VtbBaseline{true, a.bottom} : VtbBaseline{false, set.bottom_line};
}

void write_vtb(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options) {
    const bool full_set = options.glyph_set ? options.glyph_set == 256 : vtb_needs_full_set(font);
    const auto by_code = glyphs_by_code(font, full_set);
    const SetInk set = set_ink(font, by_code);
    const std::array<InkBounds, 256>& inks = set.inks;
    const int bottom_line = set.bottom_line;

    std::array<VtbGlyph, 256> glyphs;
    int widest = 0, tallest = 0, tallest_code = 0, largest_image = 0;
    size_t image_bytes = 0;
    for (int code = 0; code < 256; ++code) {
        const BitmapGlyph* source = by_code[static_cast<size_t>(code)];
        if (!source) continue;
        const InkBounds& ink = inks[static_cast<size_t>(code)];
        const int advance = std::max(source->advance, 0);
        const int shift = ink.any ? std::max(0, -ink.left) : 0;
        const int width = ink.any ? std::max(advance, ink.right + 1) + shift : advance;
        const int height = ink.any ? ink.top - bottom_line + 1 : 0;
        if (width > widest_glyph)
            throw FormatError("the glyph of code " + code_text(code) + " is " +
                              std::to_string(width) + " pixels wide; a VTB glyph is at most " +
                              std::to_string(widest_glyph));
        if (height > tallest) tallest = height, tallest_code = code;
        if (tallest > UINT8_MAX)
            throw FormatError("the font is " + std::to_string(tallest) + " rows tall (code " +
                              code_text(tallest_code) + "); a VTB font holds at most 255");
        widest = std::max(widest, width);

        VtbGlyph& glyph = glyphs[static_cast<size_t>(code)];
        glyph.width = static_cast<uint8_t>(width);
        glyph.height = static_cast<uint8_t>(height);
        glyph.shift = shift;
        const int stride = (width + 7) / 8;
        glyph.at = image_bytes;
        glyph.image_bytes = static_cast<size_t>(stride * height);
        image_bytes += glyph.image_bytes;
        largest_image = std::max(largest_image, stride * height);
    }
    // Every glyph's image in one buffer, not one allocation a glyph.
    std::vector<uint8_t> images(image_bytes, 0);
    for (int code = 0; code < 256; ++code) {
        const VtbGlyph& glyph = glyphs[static_cast<size_t>(code)];
        const InkBounds& ink = inks[static_cast<size_t>(code)];
        const BitmapGlyph* source = by_code[static_cast<size_t>(code)];
        if (source && ink.any)
            stamp_ink(*source, ink, source->left + glyph.shift, (glyph.width + 7) / 8,
                      images.data() + glyph.at, images.data() + images.size());
    }
    if (tallest == 0)
        throw FormatError("none of the codes has a glyph with ink, so there is no font to write");
    const FontHeader header = slot_header(widest, tallest, largest_image, full_set);
    if (block_bytes(header) > largest_block)
        throw FormatError("its glyphs need slots of " + grouped(header_slot_bytes(header)) +
                          " bytes, more than a VTB font of " + std::to_string(full_set ? 256 : 96) +
                          " glyphs holds (" + grouped(largest_block / block_glyphs(full_set) - 2) +
                          ")");

    font_write_header(sink, header);
    std::vector<FileGlyph> block;
    block.reserve(256);  // the most codes a block holds
    for (const GlyphBlockRange& range : font_file_blocks(full_set)) {
        block.clear();
        for (int code = range.first; code <= range.last; ++code) {
            const VtbGlyph& glyph = glyphs[static_cast<size_t>(code)];
            block.push_back(
                {glyph.width, glyph.height, images.data() + glyph.at, glyph.image_bytes});
        }
        font_write_block(sink, header_slot_bytes(header), block);
    }
}
