#pragma once
// Windows font files (.fon): a 16-bit (NE) executable holding .fnt fonts as
// its font resources, and the font directory that lists them.

#include <cstdint>
#include <span>

#include "formats/fnt_format.h"

// The face options.face names (counted from 0), else the one whose size in
// pixels is options.size (else whose cell height is), else the only one;
// throws FormatError listing the faces when several remain to choose from.
BitmapFont read_fon(std::span<const uint8_t> bytes, const ReadOptions& options);
// One face, as write_fnt makes it, with its font directory.
void write_fon(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
inline constexpr FormatHolds fon_holds = fnt_holds;
