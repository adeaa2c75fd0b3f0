#pragma once
// What a target format holds of a font, for convert and scale alike: the
// glyphs it cannot take left out with a line for each reason, and a cell
// of rows grown to the ink that reaches past it.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/bitmap_font.h"
#include "formats/font_format.h"

// "U+0100-U+FFFD U+10000" (or 0x80-0xFF for codes), at most four ranges
// and "..." after them.
std::string key_ranges(std::vector<int32_t> keys, bool codes);

// Whether the format's writer gives a glyph with a character but no code a
// place of its own: PSF, whose table lists each slot's characters.
bool places_characters(const FontFormat& format);

// A glyph's key as the target finds it: its code or its character; PSF,
// which lists each slot's characters, places a glyph without a code by its
// character.
int32_t target_key(const BitmapGlyph& glyph, const FontFormat& target);

// The glyphs the target holds, a warning on `file` for each reason some are
// not; refused (work_failure) when none is. The font's glyphs are kept in
// place, not copied (a large font's are many).
BitmapFont fitting_glyphs(const std::string& file, BitmapFont font, const FontFormat& target);

// A target of one cell (PSF, raw rows) has ascent + descent rows: ink above
// or below them grows every cell to hold it, or with `clip` is cut at them;
// one line names the glyphs.
void fit_cell_rows(const std::string& file, BitmapFont& font, const FontFormat& target, bool clip);
