#pragma once
// Ink outside a glyph's advance, for the targets whose glyphs have no
// offsets of their own (VTB, PSF, .hex, raw rows, .fnt): the glyph widened
// to hold it, as import does, or the overhang cut (--clip).

#include <cstddef>
#include <vector>

#include "formats/bitmap_font.h"

// Where the font's glyphs, by index, have ink left of their origin or at
// or past their advance.
std::vector<size_t> overhanging_glyphs(const BitmapFont& font);

// Each overhanging glyph cut to its ink, moved right by the ink left of its
// origin and as wide as its advance and its ink together. With `one_cell`
// (a target of one cell) every glyph with an advance moves right by the
// most any reaches left and takes the widest such width, so the font keeps
// one advance; the cell's new width is returned (else 0).
int widen_overhangs(BitmapFont& font, const std::vector<size_t>& overhanging, bool one_cell);

// Each overhanging glyph's ink outside columns 0 to its advance cut away.
void clip_overhangs(BitmapFont& font, const std::vector<size_t>& overhanging);
