#pragma once
// Raw glyph rows (ROM dumps, old programs' fonts): glyphs of one cell one
// after the other in code order, each `cell height` rows top first of
// (cell width + 7) / 8 bytes, bit 7 the leftmost pixel, and nothing else:
// the cell and the first code are the user's to say.

#include <cstdint>
#include <span>

#include "formats/font_format.h"

// Nothing in the bytes says they are glyph rows: only the ending tells.
//
// The glyphs from options' first code on, each the whole cell, its bottom
// row on the baseline (the file has no metrics). Throws FormatError without
// a cell, or for a file that is no whole number of glyphs.
BitmapFont read_raw(std::span<const uint8_t> bytes, const ReadOptions& options);

// Every code from 0 to the highest, a blank cell where the font has none, in
// the font's cell (its one advance by ascent + descent rows), the baseline
// `descent` rows above the cell's bottom. Throws FormatError for a
// proportional font, a glyph without a code, two glyphs of one code, or ink
// outside the cell.
void write_raw(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

// Codes up to 0xFFFF, so that a font of a few high codes makes no file of
// gigabytes.
inline constexpr FormatHolds raw_holds{
    .max_key = 0xFFFF, .fixed_pitch = true, .keys = FormatKeys::codes};
