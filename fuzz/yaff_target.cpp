// Fuzz target: any bytes as yaff. The reader must read them or refuse them
// with a reason, and whether they look like yaff must not matter to that; a
// font it reads must come back the same through the writer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/yaff_format.h"
#include "fuzz/fuzz_support.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

bool same_font(const BitmapFont& a, const BitmapFont& b) {
    return glyph_listing(a) == glyph_listing(b) && a.family == b.family && a.style == b.style &&
           a.ascent == b.ascent && a.descent == b.descent && a.pixel_size == b.pixel_size &&
           a.spacing == b.spacing && a.code_page == b.code_page && a.properties == b.properties;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    yaff_recognises(input);
    BitmapFont font;
    try {
        font = read_yaff(input, {});
    } catch (const FormatError&) {
        return 0;
    }
    const std::vector<uint8_t> bytes = written_or_fault(write_yaff, font);
    try {
        if (!same_font(read_yaff(bytes, {}), font)) fuzz_fault("the font did not come back");
    } catch (const FormatError&) {
        fuzz_fault("the reader refused what the writer wrote");
    }
    return 0;
}
