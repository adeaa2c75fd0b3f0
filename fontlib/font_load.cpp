#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "pc/dos.h"

namespace {

// A font read from its file but not yet recorded in FontState.
struct LoadedFont {
    uint16_t slot_word = 0;
    uint16_t slot_bytes = 0;
    uint16_t glyphs_per_block = 0;
    int block_count = 0;
    uint32_t block_size = 0;  // 32 bits: a block may exceed 64 KiB
    int16_t first_slot = 0;
    std::array<GlyphBlock, 4> blocks{};
    uint32_t bytes_read = 0;
    FontHeader header{};
};

// Records why the load is refused, and refuses it.
bool refuse(FontRefusalDetail detail) {
    font_state.refusal = detail;
    return false;
}

// A read of count bytes; a short one is the end of the file, or a failed
// read when the system says so.
bool read_fully(int handle, void* buffer, uint32_t count, LoadedFont& font, uint32_t needed) {
    errno = 0;
    const uint32_t got = dos_read(handle, buffer, count);
    font.bytes_read += got;
    if (got == count) return true;
    if (errno != 0) return refuse({.kind = FontRefusal::read_failed, .error_number = errno});
    return refuse({.kind = needed == 2 ? FontRefusal::no_header : FontRefusal::too_short,
                   .file_bytes = font.bytes_read,
                   .needed_bytes = needed,
                   .glyphs = static_cast<uint16_t>(font.glyphs_per_block * font.block_count)});
}

// The first slot of the lowest run of `run` free slots, or 0 when there is none.
int16_t find_room(int run) {
    int free_run = 0;
    for (int slot = 1; slot <= static_cast<int>(font_state.slots.size()); ++slot) {
        free_run = font_state.slots[slot - 1].slot_word == 0 ? free_run + 1 : 0;
        if (free_run == run) return static_cast<int16_t>(slot - run + 1);
    }
    return 0;
}

void free_blocks(LoadedFont& font) {
    for (GlyphBlock& block : font.blocks) {
        if (block.bytes) dos_free(block.bytes);
        block = {};
    }
}

bool allocate_blocks(LoadedFont& font) {
    for (int b = 0; b < font.block_count; ++b) {
        font.blocks[b].bytes = static_cast<uint8_t*>(dos_allocate(font.block_size));
        if (!font.blocks[b].bytes) {
            free_blocks(font);
            return refuse(
                {.kind = FontRefusal::no_memory,
                 .needed_bytes = font.block_size * static_cast<uint32_t>(font.block_count)});
        }
    }
    return true;
}

bool read_blocks(int handle, LoadedFont& font) {
    const uint32_t needed = 2 + font.block_size * static_cast<uint32_t>(font.block_count);
    for (int b = 0; b < font.block_count; ++b)
        if (!read_fully(handle, font.blocks[b].bytes, font.block_size, font, needed)) return false;
    return true;
}

// Drawing reads each glyph's image from its slot, so every image must lie
// within its slot and every width within the stride arithmetic.
bool glyphs_fit(const LoadedFont& font) {
    const bool full_set = font.block_count > 1;
    for (int b = 0; b < font.block_count; ++b) {
        const int16_t first_code = font_file_blocks(full_set)[static_cast<size_t>(b)].first;
        for (uint16_t i = 0; i < font.glyphs_per_block; ++i) {
            GlyphView glyph =
                block_glyph(font.blocks[b], font.glyphs_per_block, font.slot_bytes, i);
            const auto code = static_cast<uint8_t>(first_code + i);
            if (glyph.width > widest_glyph)
                return refuse({.kind = FontRefusal::too_wide, .code = code, .width = glyph.width});
            if (glyph_stride(glyph.width) * glyph.height > font.slot_bytes)
                return refuse({.kind = FontRefusal::image_too_large,
                               .slot_bytes = font.slot_bytes,
                               .code = code,
                               .width = glyph.width,
                               .height = glyph.height});
        }
    }
    return true;
}

// Header, room, one area per block, one read per block, the glyph checks.
// On failure the areas of this call are freed again.
bool read_font(int handle, LoadedFont& font) {
    std::array<uint8_t, 2> header_bytes{};
    if (!read_fully(handle, header_bytes.data(), 2, font, 2)) return false;
    const FontHeader header{.set_and_row_bytes = header_bytes[0], .slot_rows = header_bytes[1]};
    font.header = header;
    // An empty slot size would leave a 96-glyph font's slot looking free.
    if (header_row_bytes(header) == 0 || header.slot_rows == 0)
        return refuse({.kind = FontRefusal::empty_slot,
                       .row_bytes = header_row_bytes(header),
                       .slot_rows = header.slot_rows});

    const bool full_set = header_full_set(header);
    font.slot_bytes = header_slot_bytes(header);
    font.slot_word =
        full_set ? static_cast<uint16_t>(font.slot_bytes | full_set_flag) : font.slot_bytes;
    font.glyphs_per_block = block_glyphs(full_set);
    font.block_count = block_count(full_set);
    font.first_slot = find_room(font.block_count);
    if (font.first_slot == 0)
        return refuse({.kind = FontRefusal::no_free_slots, .slots_needed = font.block_count});

    font.block_size = block_bytes(header);
    if (!allocate_blocks(font)) return false;
    if (!read_blocks(handle, font) || !glyphs_fit(font)) {
        free_blocks(font);
        return false;
    }
    return true;
}

void record_font(const LoadedFont& font) {
    for (int b = 0; b < font.block_count; ++b) {
        FontSlot& slot = font_state.slots[font.first_slot - 1 + b];
        slot.slot_word = font.slot_word;
        slot.slot_block = font.blocks[b];
    }
    font_state.current_slot = font.first_slot;
    font_state.current_slot_word = font.slot_word;
    font_state.current_block = font.blocks[0];
    font_state.current_header = font.header;
}

// Drawing stamps images upward from their bottom row, so images are kept
// bottom row first.
void reverse_rows(GlyphView glyph) {
    const uint8_t stride = glyph_stride(glyph.width);
    if (stride == 0 || glyph.height == 0) return;
    for (int top = 0, bottom = glyph.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(glyph.image + top * stride, glyph.image + (top + 1) * stride,
                         glyph.image + bottom * stride);
}

void reverse_all_rows(const LoadedFont& font) {
    for (int b = 0; b < font.block_count; ++b)
        for (uint16_t i = 0; i < font.glyphs_per_block; ++i)
            reverse_rows(block_glyph(font.blocks[b], font.glyphs_per_block, font.slot_bytes, i));
}

// Blank rows under the ink of the letter A: the leading zero bytes of its
// bottom-first image, in whole rows. 0 for a glyph without ink.
int16_t measure_baseline_drop() {
    const GlyphView glyph = font_glyph(65);
    const uint8_t stride = glyph_stride(glyph.width);
    const int image_bytes = stride * glyph.height;
    for (int k = 0; k < image_bytes; ++k)
        if (glyph.image[k] != 0) return static_cast<int16_t>(k / stride);
    return 0;
}

}  // namespace

int16_t font_open_file(const char* path) {
    font_state.refusal = {};
    const int handle = dos_open(path);
    if (handle < 0) {
        refuse({.kind = FontRefusal::not_opened, .error_number = errno});
        return 0;
    }
    LoadedFont font;
    const bool read = read_font(handle, font);
    dos_close(handle);
    if (!read) return 0;

    record_font(font);
    reverse_all_rows(font);
    font_state.baseline_drop = measure_baseline_drop();
    return font.first_slot;
}

int16_t font_baseline_drop() { return font_state.baseline_drop; }
