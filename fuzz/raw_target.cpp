// Fuzz target: any bytes as raw glyph rows, the cell's width, height and
// first code taken from the first three bytes. The reader must take them or
// refuse them with a reason; a font it takes must come back whole through
// the writer (which writes from code 0, so the first code's blank cells lead).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/raw_format.h"
#include "fuzz/fuzz_support.h"
#include "testing/bitmap_font_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const ReadOptions options{
        .cell_width = data[0] % 40, .cell_height = data[1] % 40, .first_code = data[2]};
    BitmapFont font;
    try {
        font = read_raw(std::span<const uint8_t>(data + 3, size - 3), options);
    } catch (const FormatError&) {
        return 0;
    }
    const std::vector<uint8_t> bytes = written_or_fault(write_raw, font);
    BitmapFont back =
        read_raw(bytes, {.cell_width = options.cell_width, .cell_height = options.cell_height});
    back.glyphs.erase(back.glyphs.begin(), back.glyphs.begin() + options.first_code);
    if (glyph_listing(back) != glyph_listing(font)) fuzz_fault("the glyphs did not come back");
    return 0;
}
