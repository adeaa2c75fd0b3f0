#pragma once
// PSF fonts for the Linux console: glyphs of one size in code order, with a
// Unicode table from their characters.

#include "formats/font_format.h"

// PSF2, or PSF1 (8 pixels wide only, characters up to U+FFFF in its table):
// 256 glyph slots (512 for PSF1, more for PSF2, where the glyphs need them),
// a glyph in the slot of its own code, glyphs of one code and one image in
// one slot whose table entry lists all their characters, other glyphs in
// the free slots. The cell is the common advance by the font's ascent and
// descent; slots without a glyph are blank. Throws FormatError for glyphs of
// different advances, for ink outside the cell, or a font PSF1 cannot
// hold.
void write_psf2(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
void write_psf1(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
