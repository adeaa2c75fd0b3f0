#pragma once
// The one place where a font's glyphs meet a code page: a font of another
// system placed on the 256 codes of a VTB font, a VTB font's codes given
// their characters, and the two-byte codes of a JIS, KSC or GB font given
// theirs.

#include <cstddef>
#include <optional>
#include <string>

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
// The same, taking the glyphs from a font that is not kept rather than
// copying them.
BitmapFont placed_on_codes(BitmapFont&& font, const CodePage& page, bool page_given);

// Every glyph the character its own code stands for in the page (none for
// a glyph without a code).
void give_characters(BitmapFont& font, const CodePage& page);

// Whether the character set a font names (an X11 CHARSET_REGISTRY-
// CHARSET_ENCODING, "JISX0208.1983-0") is one of two-byte codes that
// give_two_byte_characters turns into characters.
bool two_byte_set(const std::string& charset);

// Every glyph of a font whose code_page names a two-byte set the character
// its code stands for there; codes that stand for none keep no character.
void give_two_byte_characters(BitmapFont& font);

// The one-byte code page that places the most of a font's characters on
// codes 0..255, and how many it places; nothing where none places any.
struct PagePlacing {
    std::string page;
    size_t characters = 0;
};
std::optional<PagePlacing> page_placing_most(const BitmapFont& font);
