// Fuzz target: any bytes given to the .fnt reader, and what it reads
// written again and read back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/fnt_format.h"
#include "fuzz/fuzz_support.h"
#include "testing/bitmap_font_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapFont font;
    try {
        font = read_fnt(std::span(data, size), {});
    } catch (const FormatError&) {
        return 0;
    }
    if (font.glyphs.empty()) fuzz_fault("a .fnt was read without glyphs");
    std::vector<uint8_t> again;
    try {
        write_fnt(memory_sink(again), font, {});
    } catch (const FormatError&) {
        return 0;  // a cell past 65,535 rows or a width past 65,535 pixels
    }
    // A glyph the reader left out, unreadable, is a gap the writer fills
    // with a blank glyph, as .fnt holds every code from its first to its last.
    BitmapFont back = read_fnt(again, {});
    std::erase_if(back.glyphs, [&font](const BitmapGlyph& glyph) {
        return std::find(font.unreadable_codes.begin(), font.unreadable_codes.end(), glyph.code) !=
               font.unreadable_codes.end();
    });
    if (glyph_listing(back) != glyph_listing(font))
        fuzz_fault("a .fnt written again reads back other glyphs");
    return 0;
}
