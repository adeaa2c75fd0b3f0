// Fuzz target: any bytes as a glyph sheet, with its text chunks and as a
// plain grid of 8 x 8 cells. The reader must read them or refuse them with
// a reason, and a font it read must be written again as a sheet (or refused
// for what a sheet cannot hold) that reads back as the same glyphs.

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/png_sheet.h"
#include "fuzz/fuzz_support.h"
#include "testing/bitmap_font_fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    for (const ReadOptions& options :
         {ReadOptions{}, ReadOptions{.cell_width = 8, .cell_height = 8, .first_code = 32}}) {
        BitmapFont font;
        std::vector<uint8_t> again;
        try {
            font = read_png_sheet(input, options);
            write_png_sheet(memory_sink(again), font, {});
        } catch (const FormatError&) {
            continue;
        }
        if (glyph_listing(read_png_sheet(again, {})) != glyph_listing(font))
            fuzz_fault("a sheet written again reads back other glyphs");
    }
    return 0;
}
