#pragma once
// The glyphs a tool measures, kept packed: each code's size, and its
// bitmap's bytes one after another in the order extracted. A table of
// full-size records (GlyphRecord) spreads even small glyphs over 100 KB,
// every page of it fresh memory the run pays a fault for; here a run touches
// only the bytes its glyphs fill.

#include <array>
#include <cstdint>

#include "base/byte_sink.h"
#include "fontlib/font_file.h"
#include "glyph_grid/glyph_record.h"

// A code's glyph: its size, and where its bitmap lies in the store (bytes
// bytes from start; rows top first, as in a GlyphRecord, without its trailing
// zeros).
struct StoredGlyph {
    int16_t width = 0;
    int16_t height = 0;
    uint32_t start = 0;
    uint16_t bytes = 0;
};

struct GlyphStore {
    std::array<StoredGlyph, 256> glyphs{};
    uint32_t used = 0;  // bytes of bitmaps handed out
    // Room for every code's largest bitmap; zero at program start and only
    // ever written where handed out.
    std::array<uint8_t, 256 * sizeof GlyphRecord::bitmap> bitmaps{};
};

// Room for code's bitmap of bytes bytes (at most a GlyphRecord's), after the
// bitmaps handed out so far; the caller writes every byte of it.
uint8_t* glyph_store_room(GlyphStore& store, uint8_t code, int bytes);

// Back to no glyphs, as at program start.
void glyph_store_clear(GlyphStore& store);

// A whole font file from the store: the header, then every block of the
// header's glyph set (widths and heights cut to 8 bits, each bitmap filled
// out to its slot with zeros).
void font_write_glyph_store(const ByteSink& sink, FontHeader header, const GlyphStore& store);
