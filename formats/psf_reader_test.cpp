/*
 * Checks read_psf on PSF1 and PSF2 fonts built in memory. The builders fill the bitmaps from one
 * formula and the expectations call it again, so a wrong glyph or a shifted row shows as unequal
 * bytes. Good fonts go through read_psf and then placed, which puts the glyphs on a code page's
 * codes for comparison. Damaged fonts are good ones with a header field patched or the tail cut
 * off, judged mostly by the text of the FormatError.
 */
#include "formats/psf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/placed_font_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

const CodePage& cp437() {
    static const CodePage page = *code_page("CP437");
    return page;
}

const CodePage& latin1() {
    static const CodePage page = *code_page("ISO-8859-1");
    return page;
}

// A byte of a glyph's bitmap, different for nearby glyphs and bytes, with
// low bits set so that row padding is never clear by chance.
uint8_t glyph_byte(size_t glyph, size_t at) {
    // The cast keeps the sum modulo 256: glyph 3, byte 1 gives 15 + 17 + 3 = 35, or 0x23. Glyphs
    // 256 apart get equal bytes, so a bitmap can't tell glyph 0 from glyph 256.
    return static_cast<uint8_t>(glyph * 5 + at * 17 + 3);
}

Bytes glyph_bytes(size_t glyph, size_t size) {
    Bytes bytes(size);
    for (size_t at = 0; at < size; ++at) bytes[at] = glyph_byte(glyph, at);
    return bytes;
}

// Overwrites four bytes in place, lowest first, so the vector must already reach at + 4;
// 0x864ab572 becomes 72 B5 4A 86.
void put32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// PSF1 with 8 x height glyphs; with a table when the mode asks for one, the
// given entries (16-bit values, the terminator added) for the first glyphs,
// empty ones for the rest.
Bytes psf1(uint8_t mode, uint8_t height, const std::vector<std::vector<uint16_t>>& table = {}) {
    Bytes bytes = {0x36, 0x04, mode, height};
    // Bit 0 of the mode alone decides the glyph count. Bits 1 and 2 each ask for a table, so mode
    // 3 means 512 glyphs and a table.
    const size_t count = (mode & 1) != 0 ? 512 : 256;
    for (size_t glyph = 0; glyph < count; ++glyph) {
        const Bytes rows = glyph_bytes(glyph, height);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    if ((mode & 6) == 0) return bytes;
    for (size_t glyph = 0; glyph < count; ++glyph) {
        // A glyph past the given entries still gets a terminator, because entries belong to glyphs
        // by position alone.
        std::vector<uint16_t> entry = glyph < table.size() ? table[glyph] : std::vector<uint16_t>{};
        entry.push_back(0xFFFF);
        for (const uint16_t value : entry) {
            bytes.push_back(static_cast<uint8_t>(value));
            bytes.push_back(static_cast<uint8_t>(value >> 8));
        }
    }
    return bytes;
}

// PSF2 with `count` glyphs of width x height; with a table when entries are
// given, one UTF-8 string each (the terminator added).
Bytes psf2(uint32_t width, uint32_t height, uint32_t count,
           const std::vector<std::string>& table = {}) {
    const uint32_t size = height * ((width + 7) / 8);
    Bytes bytes(32);
    // In file order: mark, version, header size, flags, glyph count, bytes a glyph, then height
    // before width. The refusal tests patch fields by offset, such as 16 for the count and 28 for
    // the width.
    const uint32_t header[] = {0x864ab572, 0,    32,     table.empty() ? 0u : 1u,
                               count,      size, height, width};
    for (size_t i = 0; i < 8; ++i) put32(bytes, 4 * i, header[i]);
    for (size_t glyph = 0; glyph < count; ++glyph) {
        const Bytes rows = glyph_bytes(glyph, size);
        bytes.insert(bytes.end(), rows.begin(), rows.end());
    }
    // Nothing pads a short table here, unlike in psf1: a well-formed font needs as many entries as
    // glyphs.
    for (const std::string& entry : table) {
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        bytes.push_back(0xFF);
    }
    return bytes;
}

// Works on its own copy, so one good font can serve many damaged cases.
Bytes with32(Bytes bytes, size_t at, uint32_t value) {
    put32(bytes, at, value);
    return bytes;
}

Bytes prefix(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

// The reader's refusal, or "read" when it takes the bytes.
std::string refusal(const Bytes& bytes) {
    // Only FormatError is turned into text; another exception leaves the function and fails the
    // test.
    try {
        read_psf(bytes, {});
        return "read";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// Mode 1 holds 512 glyphs, of which the first 256 are checked. With no table to map by, the glyph
// number serves as the code. All 14 rows are expected above the baseline, hence the descent of 0.
TEST(PsfReader, WithoutTableEachCodeGetsItsGlyphNumber) {
    for (const uint8_t mode : Bytes{0x00, 0x01}) {
        SCOPED_TRACE(mode);
        const PlacedFont font = placed(read_psf(psf1(mode, 14), {}), cp437());
        EXPECT_FALSE(font.keyed_by_unicode);
        EXPECT_EQ(font.own_encoding, "");
        EXPECT_EQ(font.descent, 0);
        for (size_t code = 0; code < 256; ++code) ASSERT_TRUE(font.glyphs[code].present);
        const PlacedGlyph& glyph = font.glyphs[255];
        EXPECT_EQ(glyph.advance, 8);
        EXPECT_EQ(glyph.left, 0);
        EXPECT_EQ(glyph.top, 14);
        EXPECT_EQ(glyph.columns, 8);
        EXPECT_EQ(glyph.rows, 14);
        EXPECT_EQ(glyph.bits, glyph_bytes(255, 14));
    }
}

// Modes 2 and 4 each set one table bit, and mode 3 adds the second 256 glyphs; the mapping must
// come out alike. With a table a glyph's number no longer counts: code 2 stays empty because no
// entry lists the character CP437 has there. In the last entry 0xFFFE opens a combining sequence,
// so the 0x0042 after it gives 'B' no glyph.
TEST(PsfReader, Psf1TableMapsCodesThroughThePage) {
    const std::vector<std::vector<uint16_t>> table = {
        {},
        {0x263A},
        {0x0041, 0x2500},
        {0x2500},                          // its own character: it takes it from glyph 2
        {0x0043, 0xFFFE, 0x0042, 0x0301},  // 'B' only in a combining sequence
    };
    for (const uint8_t mode : Bytes{0x02, 0x04, 0x03}) {
        SCOPED_TRACE(mode);
        const PlacedFont font = placed(read_psf(psf1(mode, 16, table), {}), cp437());
        EXPECT_TRUE(font.keyed_by_unicode);
        EXPECT_EQ(font.glyphs[1].bits, glyph_bytes(1, 16));
        EXPECT_EQ(font.glyphs['A'].bits, glyph_bytes(2, 16));
        EXPECT_EQ(font.glyphs[196].bits, glyph_bytes(3, 16));
        EXPECT_EQ(font.glyphs['C'].bits, glyph_bytes(4, 16));
        EXPECT_FALSE(font.glyphs['B'].present);
        EXPECT_FALSE(font.glyphs[2].present);
        EXPECT_EQ(font.glyphs[1].top, 16);
    }
}

TEST(PsfReader, Psf2KeepsTheWidthAndClearsRowPadding) {
    const PlacedFont font = placed(read_psf(psf2(10, 3, 4), {}), cp437());
    EXPECT_FALSE(font.keyed_by_unicode);
    const PlacedGlyph& glyph = font.glyphs[3];
    EXPECT_EQ(glyph.advance, 10);
    EXPECT_EQ(glyph.columns, 10);
    EXPECT_EQ(glyph.rows, 3);
    EXPECT_EQ(glyph.top, 3);
    // Ten pixels fill byte 0 of a row and the top two bits of byte 1, hence the mask 0xC0. Row 0's
    // second byte is 0x23 as built and 0x00 as read.
    Bytes expected = glyph_bytes(3, 6);
    for (size_t row = 0; row < 3; ++row) expected[2 * row + 1] &= 0xC0;
    EXPECT_EQ(glyph.bits, expected);
    EXPECT_EQ(source_pixel(glyph, 9, 0), (glyph_byte(3, 1) & 0x40) != 0);
    EXPECT_FALSE(font.glyphs[4].present);
}

TEST(PsfReader, Psf2TableDecodesUtf8) {
    // Some strings are split because a hex escape takes in all the hex digits after it: \x80
    // followed directly by B would be one escape. The entries cover characters of one to four
    // bytes, and 0xFE opens a combining sequence, which leaves 'D' without a glyph.
    const Bytes font_bytes = psf2(8, 2, 5,
                                  {"A", "\xC3\xA9", "\xE2\x94\x80",
                                   "\xF0\x9F\x98\x80"
                                   "B",
                                   "C\xFE"
                                   "D\xCC\x81"});
    // The same bytes serve two pages, for the table holds characters, not codes: U+00E9 lands on
    // 0xE9 in Latin-1 and on 0x82 in CP437.
    const PlacedFont latin = placed(read_psf(font_bytes, {}), latin1());
    EXPECT_TRUE(latin.keyed_by_unicode);
    EXPECT_EQ(latin.glyphs['A'].bits, glyph_bytes(0, 2));
    EXPECT_EQ(latin.glyphs[0xE9].bits, glyph_bytes(1, 2));
    EXPECT_EQ(latin.glyphs['B'].bits, glyph_bytes(3, 2));
    EXPECT_EQ(latin.glyphs['C'].bits, glyph_bytes(4, 2));
    EXPECT_FALSE(latin.glyphs['D'].present);
    const PlacedFont dos = placed(read_psf(font_bytes, {}), cp437());
    EXPECT_EQ(dos.glyphs[0x82].bits, glyph_bytes(1, 2));  // é
    EXPECT_EQ(dos.glyphs[196].bits, glyph_bytes(2, 2));   // U+2500
}

// A first place in an entry beats a fallback even in an earlier glyph, so U+00A9 goes to glyph 1
// although glyph 0 lists it too. Between fallbacks the earlier glyph wins: 'D' comes from glyph 0,
// not 2.
TEST(PsfReader, ACharacterGoesToTheGlyphThatListsItFirst) {
    // Glyph 0, a 'C', lists the copyright sign and 'D' as fallbacks; glyph
    // 1 is the sign itself; glyph 2 lists both as fallbacks after it.
    const Bytes font_bytes = psf2(8, 2, 3,
                                  {"C\xC2\xA9"
                                   "D",
                                   "\xC2\xA9",
                                   "E\xC2\xA9"
                                   "D"});
    const PlacedFont latin = placed(read_psf(font_bytes, {}), latin1());
    EXPECT_EQ(latin.glyphs['C'].bits, glyph_bytes(0, 2));
    EXPECT_EQ(latin.glyphs[0xA9].bits, glyph_bytes(1, 2));
    EXPECT_EQ(latin.glyphs['D'].bits, glyph_bytes(0, 2));  // only ever a fallback
    EXPECT_EQ(latin.glyphs['E'].bits, glyph_bytes(2, 2));
}

TEST(PsfReader, RefusesHeadersThatDisagreeWithTheFile) {
    // 32 header bytes and 4 glyphs of 16 make the 96 bytes quoted in the messages. A header size
    // of 33 overshoots by one byte, and the huge values check that the sums don't wrap at 32 bits.
    const Bytes good = psf2(8, 16, 4);
    // The table cases cut at counted places. For PSF1, 4 header bytes, 256 one-row glyphs, 4 bytes
    // for glyph 0's entry and 255 terminators less one byte leave the last terminator halved, so
    // 255 entries are whole. A cut inside U+00E9 must count as a table that ends early, not as
    // malformed UTF-8.
    const struct {
        const char* what;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"glyph size", with32(good, 20, 15),
         "the header gives 15 bytes a glyph, but 8 x 16 glyphs take 16"},
        {"wide glyph size", with32(psf2(12, 2, 1), 20, 2),
         "the header gives 2 bytes a glyph, but 12 x 2 glyphs take 4"},
        {"file too short", prefix(psf2(8, 16, 256), 3000),
         "the header promises 256 glyphs of 16 bytes from byte 32, but the file holds 3,000 bytes"},
        {"glyph count", with32(good, 16, 0xFFFFFFFF),
         "the header promises 4,294,967,295 glyphs of 16 bytes from byte 32, but the file holds "
         "96 bytes"},
        {"no glyphs", with32(good, 16, 0), "the header promises no glyphs"},
        {"header size small", with32(good, 8, 16),
         "the header gives its own size as 16 bytes, less than the 32 it takes"},
        {"header size large", with32(good, 8, 0xFFFFFFFF),
         "the header promises 4 glyphs of 16 bytes from byte 4,294,967,295, but the file holds 96 "
         "bytes"},
        {"header size one over", with32(good, 8, 33),
         "the header promises 4 glyphs of 16 bytes from byte 33, but the file holds 96 bytes"},
        {"no width", with32(good, 28, 0),
         "the glyphs are 0 x 16 pixels; a side must be 1 to 4,096"},
        {"huge height", with32(good, 24, 5000),
         "the glyphs are 8 x 5,000 pixels; a side must be 1 to 4,096"},
        {"psf1 no height", psf1(0, 0), "the glyphs are 8 x 0 pixels; a side must be 1 to 4,096"},
        {"version", with32(good, 4, 1), "the font is PSF2 version 1; only version 0 is known"},
        {"psf1 header", prefix(psf1(0, 8), 3),
         "the file holds 3 bytes, too few for a PSF1 header (4 bytes)"},
        {"psf2 header", prefix(good, 31),
         "the file holds 31 bytes, too few for a PSF2 header (32 bytes)"},
        {"no mark", Bytes{0x36, 0x05, 0, 8},
         "the file starts with neither the PSF1 nor the PSF2 mark"},
        {"psf1 table", prefix(psf1(0x02, 1, {{0x41}}), 4 + 256 + 4 + 255 * 2 - 1),
         "the Unicode table ends after 255 of 256 glyphs"},
        {"psf2 table", prefix(psf2(8, 1, 2, {"A", "B"}), 32 + 2 + 2),
         "the Unicode table ends after 1 of 2 glyphs"},
        {"psf2 table inside a character", prefix(psf2(8, 1, 2, {"A", "\xC3\xA9"}), 32 + 2 + 3),
         "the Unicode table ends after 1 of 2 glyphs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.bytes), c.message);
    }
}

// The entries cover a stray continuation byte, overlong forms, wrong second bytes, a surrogate and
// values above U+10FFFF. The last has its bad byte after 0xFE, so sequences must be validated too;
// its position is 37 + 2 = 39.
TEST(PsfReader, RefusesMalformedUtf8NamingTheGlyph) {
    const struct {
        std::string entry;
        size_t at;  // where the malformed character starts in the entry
    } cases[] = {
        {"\x80", 0},
        {"\xC0\x80", 0},
        {"\xC1\xBF", 0},
        {"\xC3\x41", 0},
        {"\xE0\x80\x80", 0},
        {"\xE2\x28\xA1", 0},
        {"\xED\xA0\x80", 0},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xF4\x90\x80\x80", 0},
        {"\xF5\x80\x80\x80", 0},
        {"Z\xFE\x80", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entry));
        // The table starts at byte 35: glyph 1's entry at 37, after "A" and its end.
        EXPECT_EQ(refusal(psf2(8, 1, 3, {"A", c.entry, "B"})),
                  "glyph 1's entry in the Unicode table holds malformed UTF-8 at byte " +
                      std::to_string(37 + c.at));
    }
}

// Each font ends with its last needed byte, so every shorter prefix lacks part of the header, the
// glyphs or the table and must throw.
TEST(PsfReader, EveryTruncationIsRefused) {
    const Bytes fonts[] = {
        psf2(10, 3, 3,
             {"A",
              "\xE2\x94\x80\xFE"
              "x",
              "\xF0\x9F\x98\x80"}),
        psf1(0x02, 2, {{0x41}, {0x2500, 0xFFFE, 0x41}}),
        psf2(8, 2, 2),
        psf1(0x01, 1),
    };
    for (const Bytes& font : fonts) {
        for (size_t size = 0; size < font.size(); ++size) {
            SCOPED_TRACE(size);
            EXPECT_THROW(read_psf(prefix(font, size), {}), FormatError);
        }
        // Reading the whole font proves that the refusals came from the cut, not from a faulty
        // fixture.
        EXPECT_NO_THROW(read_psf(font, {}));
    }
}

// Two bytes are enough to know PSF1, but PSF2 needs all four of its mark: three are refused.
TEST(PsfReader, LooksLikePsfByItsMark) {
    EXPECT_TRUE(looks_like_psf(psf1(0, 8)));
    EXPECT_TRUE(looks_like_psf(Bytes{0x36, 0x04}));
    EXPECT_TRUE(looks_like_psf(psf2(8, 8, 1)));
    EXPECT_FALSE(looks_like_psf(Bytes{}));
    EXPECT_FALSE(looks_like_psf(Bytes{0x36}));
    EXPECT_FALSE(looks_like_psf(Bytes{0x72, 0xb5, 0x4a}));
    EXPECT_FALSE(looks_like_psf(Bytes{0x04, 0x36, 0, 8}));
}

}  // namespace
