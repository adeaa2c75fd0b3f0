// Every method's output on the sample fonts and on fonts Debian installs,
// pinned by a digest of the whole scaled font and its figures, so that
// making the scaler faster cannot move a pixel.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "fontscale/font_scale.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"

namespace {

// FNV-1a over everything a writer could write of the font, the method
// taken and the report.
struct Digest {
    uint64_t value = 0xcbf29ce484222325;
    void add(const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            value ^= static_cast<const uint8_t*>(data)[i];
            value *= 0x100000001b3;
        }
    }
    void add(int number) { add(&number, sizeof number); }
    void add(const std::string& text) {
        add(static_cast<int>(text.size()));
        add(text.data(), text.size());
    }
};

uint64_t digest_of(const ScaledFont& scaled) {
    Digest digest;
    const BitmapFont& font = scaled.font;
    for (const int number : {font.ascent, font.descent, font.pixel_size,
                             static_cast<int>(scaled.method), static_cast<int>(font.glyphs.size())})
        digest.add(number);
    for (const auto& [key, value] : font.properties) {
        digest.add(key);
        digest.add(value);
    }
    for (const BitmapGlyph& glyph : font.glyphs) {
        for (const int number : {glyph.character, glyph.code, glyph.advance, glyph.left,
                                 glyph.bottom, glyph.width, glyph.height})
            digest.add(number);
        digest.add(glyph.bits.data(), glyph.bits.size());
    }
    digest.add(report_text(scaled.report));
    return digest.value;
}

// A VTB font as vtfont scale reads it: through the font library.
BitmapFont font_from(const std::string& file) {
    if (file.ends_with(".vtb")) {
        font_reset_state();
        if (font_open_file(file.c_str()) == 0) ADD_FAILURE() << file;
        return current_vtb_font();
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return read_font(bytes, file, nullptr, {});
}

struct Pinned {
    const char* font;
    const char* factor;
    ScaleMethod method;
    uint64_t digest;
};

const std::string sample = SAMPLE_DIR;
const std::string debian = "/usr/share/fonts/X11/75dpi/";

// Computed once with the scaler before it was made faster.
const Pinned pinned[] = {
#include "fontscale/scale_digests.inc"
};

}  // namespace

TEST(ScaleDigest, EveryMethodKeepsItsPixels) {
    std::string font_name;
    BitmapFont font;
    for (const Pinned& row : pinned) {
        if (row.font != font_name) {
            font_name = row.font;
            const bool in_sample = font_name.ends_with(".vtb");
            font = font_from((in_sample ? sample + "/" : debian) + font_name);
        }
        const uint64_t digest =
            digest_of(scale_font(font, *parse_scale_factor(row.factor).factor, row.method));
        char line[200];
        std::snprintf(
            line, sizeof line, "{\"%s\", \"%s\", ScaleMethod::%s, 0x%016" PRIx64 "},", row.font,
            row.factor,
            row.method == ScaleMethod::automatic ? "automatic" : scale_method_name(row.method),
            digest);
        EXPECT_EQ(digest, row.digest) << line;
    }
}
