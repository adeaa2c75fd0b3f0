// Fuzz target: any bytes as a BMFont descriptor (up to the first NUL) and
// the page every one of its page lines names (the rest). The reader must
// read them or refuse them with a reason, and a font it read must be
// written again (or refused for what BMFont cannot hold) and read back as
// the same glyphs: those with a character, which is all a BMFont written
// holds (a descriptor without unicode=1 gives its ids as codes).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bmfont_format.h"
#include "formats/character_glyphs.h"
#include "fuzz/fuzz_support.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

struct OnePage {
    std::span<const uint8_t> bytes;
};

std::vector<uint8_t> the_page(void* context, const std::string&) {
    const std::span<const uint8_t> bytes = static_cast<OnePage*>(context)->bytes;
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const auto nul = std::find(input.begin(), input.end(), uint8_t{0});
    const std::span<const uint8_t> descriptor(input.begin(), nul);
    OnePage page{nul == input.end() ? std::span<const uint8_t>() : std::span(nul + 1, input.end())};
    BitmapFont font;
    std::vector<uint8_t> again;
    CompanionFiles pages;
    try {
        font = read_bmfont(descriptor, {.companions = {the_page, &page}});
        write_bmfont(memory_sink(again), font,
                     {.out_name = "again.fnt", .companions = companion_writer(pages)});
    } catch (const FormatError&) {
        return 0;
    }
    if (glyph_listing(read_bmfont(again, {.companions = companion_reader(pages)})) !=
        glyph_listing(glyphs_with_characters(font)))
        fuzz_fault("a BMFont written again reads back other glyphs");
    return 0;
}
