#include "formats/magic/format_magic.h"

namespace {

// Each entry: the table of formats' row, what the file is called, its
// recogniser; in the table's order, so that the first that takes the bytes
// is the row the table would read them by.
constexpr FormatMagic magics[] = {
    {"bdf", "a BDF font", looks_like_bdf},
    {"pcf", "a PCF font", looks_like_pcf},
    {"fnt", "a Windows .fnt font", fnt_recognises},
    {"fon", "a Windows .fon font", fon_recognises},
    {"otb", "an OpenType or TrueType font", looks_like_sfnt},
    {"psf", "a PSF font", looks_like_psf},
    {"yaff", "a yaff font", yaff_recognises},
    {"hex", "a .hex font", looks_like_hex},
    {"png", "a PNG picture", png_signature},
    {"bmfont", "a BMFont descriptor", bmfont_recognises},
};

}  // namespace

std::span<const FormatMagic> format_magics() { return magics; }

const FormatMagic* format_magic_of(std::span<const uint8_t> bytes) {
    for (const FormatMagic& magic : magics)
        if (magic.recognises(bytes)) return &magic;
    return nullptr;
}
