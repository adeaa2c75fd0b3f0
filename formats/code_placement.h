#pragma once
// The one place where a font's glyphs meet a code page: a font of another
// system placed on the 256 codes of a VTB font, and a VTB font's codes given
// their characters.

#include "formats/bitmap_font.h"
#include "formats/code_page.h"

// Whether any glyph of the font names its character; if none does, the
// glyphs carry only their own codes.
bool keyed_by_character(const BitmapFont& font);

// The font's glyphs on codes 0..255, in code order, each with its code and
// the character the page gives it. A font keyed by character gives code c
// the first glyph of the character page[c]; a font with only its own codes
// gives code c its first glyph of own code c, and cannot be moved to another
// code page: a page the user named (`page_given`) must be the one the font
// says its codes are in. Throws FormatError for that refusal.
BitmapFont placed_on_codes(const BitmapFont& font, const CodePage& page, bool page_given);

// Every glyph the character its own code stands for in the page (none for
// a glyph without a code).
void give_characters(BitmapFont& font, const CodePage& page);
