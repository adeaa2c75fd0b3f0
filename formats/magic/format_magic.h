#pragma once
// How each font format's bytes open: the magic numbers and text openings
// the table of formats recognises files by. Kept apart from the readers,
// with no library below it, so that vtzoom and vtb2vtm can say what a file
// they refuse is without linking FreeType, zlib or libpng.

#include <cstddef>
#include <cstdint>
#include <span>

bool looks_like_bdf(std::span<const uint8_t> bytes);
bool looks_like_pcf(std::span<const uint8_t> bytes);
// OpenType or TrueType (an .otb, a .ttf).
bool looks_like_sfnt(std::span<const uint8_t> bytes);
bool fnt_recognises(std::span<const uint8_t> bytes);
// An NE executable (a .fon holds its faces in one).
bool fon_recognises(std::span<const uint8_t> bytes);
// Where the NE header lies, or 0 when the bytes are no NE executable.
size_t ne_header(std::span<const uint8_t> bytes);
// PSF1 or PSF2.
bool looks_like_psf(std::span<const uint8_t> bytes);
// A first line of the yaff text format: a label, then a glyph drawn in . and @.
bool yaff_recognises(std::span<const uint8_t> bytes);
// A first line "XXXX:" of hexadecimal digits, as GNU Unifont's .hex has.
bool looks_like_hex(std::span<const uint8_t> bytes);
bool png_signature(std::span<const uint8_t> bytes);
// A BMFont text descriptor, which opens with its info line.
bool bmfont_recognises(std::span<const uint8_t> bytes);

// Compression wrapped around a font.
enum class Compression { none, gzip, lzw, bzip2, xz, zstd };

// By the bytes' magic.
Compression compression_of(std::span<const uint8_t> bytes);

// A format the bytes show, as the table of formats names it.
struct FormatMagic {
    const char* name;    // the table's row: "pcf"
    const char* called;  // what a user is told the file is: "a PCF font"
    bool (*recognises)(std::span<const uint8_t> bytes);
};

// One entry a recognised row of the table of formats, in the table's order.
std::span<const FormatMagic> format_magics();

// The first entry whose recogniser takes the bytes, or null.
const FormatMagic* format_magic_of(std::span<const uint8_t> bytes);
