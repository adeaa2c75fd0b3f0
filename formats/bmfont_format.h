#pragma once
// BMFont, the bitmap font of game engines: a text descriptor (.fnt) whose
// `info`, `common`, `page`, `chars`, `char` and `kernings` lines place
// each character's image on PNG pages beside it, NAME_0.png, NAME_1.png,
// ..., written and read through the options' companions.
//
// Written: Unicode ids, no kerning pairs, the glyphs packed on shelves
// (tallest first, a pixel between them) on square pages of a power of two
// from 256 up to 4096 pixels a side, as few as hold them; the pages white
// glyphs on transparency (glyph in the alpha channel, the colour channels
// one: alphaChnl=0, redChnl=greenChnl=blueChnl=4), 1 bit a pixel with a
// transparent colour. Read: a page's ink is its alpha channel where
// alphaChnl=0, the channel `chnl` names on packed pages, else light opaque
// pixels (white on black); an id is a character where unicode=1, else the
// glyph's own code. The font has no kerning pairs, so kernings read are
// left out.

#include <cstdint>
#include <span>

#include "formats/font_format.h"
#include "formats/magic/format_magic.h"

BitmapFont read_bmfont(std::span<const uint8_t> bytes, const ReadOptions& options);
// The pages are named after options.out_name without its folder and its
// ending ("game/hud.fnt": hud_0.png, ...). Leaves out the glyphs without
// a character. Throws FormatError for two glyphs of one character, a family
// with a quote, or no companion writer.
void write_bmfont(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);

inline constexpr FormatHolds bmfont_holds{.max_glyphs = 0,
                                          .max_key = 0x10FFFF,
                                          .fixed_pitch = false,
                                          .widths_8_16 = false,
                                          .ink_offsets = true,
                                          .companions = true,
                                          .keys = FormatKeys::characters};
