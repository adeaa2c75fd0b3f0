/*
 * Draws small fonts as rows of '#' and '.', has write_vtb write them to memory, and reads the
 * bytes back into pictures to compare. glyph builds the bitmaps, bitmap_font gives them their
 * codes, and vtb_from_source writes, then walks the file by its header and blocks. Since the
 * reader works out offsets itself, the tests check the layout as well as the pixels. refusal runs
 * the same path and returns the text of the FormatError.
 */
#include "formats/vtb_format.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "fontlib/font_file.h"

namespace {

// A glyph from picture rows; its bitmap's bottom row `bottom` rows above the
// baseline (below it when negative).
BitmapGlyph glyph(int advance, int left, int bottom, const std::vector<std::string>& rows) {
    BitmapGlyph g;
    g.advance = advance;
    g.left = left;
    g.bottom = bottom;
    g.height = static_cast<int>(rows.size());
    // The first row sets the width, so the others must be at least as long.
    g.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    const int stride = (g.width + 7) / 8;
    g.bits.assign(static_cast<size_t>(stride * g.height), 0);
    // Column 9 of a row, for one, is bit 0x40 of its second byte, as the leftmost pixel is the
    // highest bit.
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
            if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#')
                g.bits[static_cast<size_t>(r * stride + c / 8)] |=
                    static_cast<uint8_t>(0x80 >> (c % 8));
    return g;
}

// A font of glyphs by code, as the placement of a source on codes gives it.
struct SourceFont {
    int descent = 0;
    std::map<int, BitmapGlyph> glyphs;
};

BitmapFont bitmap_font(const SourceFont& source) {
    BitmapFont font;
    font.descent = source.descent;
    // The pair is a copy, so giving the glyph its code leaves the source as it was.
    for (auto [code, glyph] : source.glyphs) {
        glyph.code = code;
        font.glyphs.push_back(glyph);
    }
    return font;
}

// A written VTB file read back by its layout.
struct VtbGlyph {
    int width = 0;
    int height = 0;
    std::vector<std::string> picture;
};

struct VtbFont {
    std::vector<uint8_t> bytes;
    FontHeader header;
    std::array<VtbGlyph, 256> glyphs;
    int widened = 0;
    std::vector<int> missing_codes;
};

// After two header bytes comes each block: the widths of its glyphs, their heights, then a slot of
// fixed size for each image.
VtbFont vtb_from_source(const SourceFont& source, bool full_set) {
    const BitmapFont font = bitmap_font(source);
    VtbFont vtb;
    write_vtb(memory_sink(vtb.bytes), font, {.out_name = "", .glyph_set = full_set ? 256 : 96});
    vtb.header = {vtb.bytes[0], vtb.bytes[1]};
    const size_t slot = header_slot_bytes(vtb.header);
    size_t at = 2;
    for (const GlyphBlockRange& range : font_file_blocks(full_set)) {
        const size_t count = static_cast<size_t>(range.last - range.first + 1);
        for (size_t i = 0; i < count; ++i) {
            VtbGlyph& glyph = vtb.glyphs[static_cast<size_t>(range.first) + i];
            glyph.width = vtb.bytes[at + i];
            glyph.height = vtb.bytes[at + count + i];
            // Rows are packed by the glyph's own width, not by the header's row bytes, which can
            // be smaller than a row of the image.
            const size_t stride = static_cast<size_t>((glyph.width + 7) / 8);
            const uint8_t* image = vtb.bytes.data() + at + 2 * count + i * slot;
            for (size_t r = 0; r < static_cast<size_t>(glyph.height); ++r) {
                std::string text;
                for (size_t c = 0; c < static_cast<size_t>(glyph.width); ++c)
                    text += (image[r * stride + c / 8] >> (7 - c % 8) & 1) ? '#' : '.';
                glyph.picture.push_back(text);
            }
        }
        at += count * (2 + slot);
    }
    vtb.widened = vtb_widened_glyphs(font, full_set);
    vtb.missing_codes = vtb_missing_codes(font, full_set);
    return vtb;
}

std::vector<std::string> picture_of(const VtbGlyph& g) { return g.picture; }

bool needs_full_set(const SourceFont& source) { return vtb_needs_full_set(bitmap_font(source)); }

// Returns "made" when the font was written, so a test can also show that a limit is not yet
// reached.
std::string refusal(const SourceFont& source, bool full_set) {
    try {
        vtb_from_source(source, full_set);
        return "made";
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(VtbFormat, StandsEveryImageOnTheBottomLine) {
    SourceFont source;
    source.descent = 2;
    // The bottom line is 2 below the baseline and A's top row at level 2, so its image has 2 + 2 +
    // 1 = 5 rows, the last 2 blank.
    source.glyphs['A'] = glyph(5, 0, 0, {".#.", "#.#", "###"});
    source.glyphs['g'] = glyph(4, 0, -1, {"##", ".#", "#."});  // one row below the baseline
    source.glyphs['\''] = glyph(2, 0, 4, {"#"});               // high above it
    source.glyphs[' '] = glyph(4, 0, 0, {});                   // no ink: its width kept
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(font.header.slot_rows, 7);  // the apostrophe, 6 rows above the bottom line
    EXPECT_EQ(header_row_bytes(font.header), 1);
    EXPECT_EQ(font.glyphs['A'].width, 5);
    EXPECT_EQ(picture_of(font.glyphs['A']),
              (std::vector<std::string>{".#...", "#.#..", "###..", ".....", "....."}));
    EXPECT_EQ(picture_of(font.glyphs['g']),
              (std::vector<std::string>{"##..", ".#..", "#...", "...."}));
    EXPECT_EQ(font.glyphs['\''].height, 7);
    EXPECT_EQ(font.glyphs[' '].width, 4);
    EXPECT_EQ(font.glyphs[' '].height, 0);
    EXPECT_EQ(font.widened, 0);
    // The set has 96 codes and four are given; 32 is one of them, so 33 is the first missing.
    EXPECT_EQ(font.missing_codes.size(), 92u);
    EXPECT_EQ(font.missing_codes.front(), 33);
}

TEST(VtbFormat, MovesTheBottomLineDownToTheLowestInk) {
    SourceFont source;
    source.descent = 1;
    source.glyphs['A'] = glyph(3, 0, 0, {"##"});
    // The lowest row of j is at -3, below the descent of 1, so the bottom line is -3 and A, inked
    // at level 0, gets 0 + 3 + 1 = 4 rows.
    source.glyphs['j'] = glyph(3, 0, -3, {"#", "#", "#", "#"});
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), (std::vector<std::string>{"##.", "...", "...", "..."}));
    EXPECT_EQ(font.glyphs['j'].height, 4);
}

TEST(VtbFormat, WidensGlyphsForInkOutsideTheirAdvance) {
    SourceFont source;
    // Its ink runs from column -2 to 2, so it moves 2 to the right and the width is max(3, 2 + 1)
    // + 2 = 5.
    source.glyphs['A'] = glyph(3, -2, 0, {"#...#"});  // two columns left of the origin
    source.glyphs['B'] = glyph(2, 1, 0, {"###"});     // two columns past the advance
    source.glyphs['C'] = glyph(0, 0, 0, {"#"});       // a mark without advance
    source.glyphs['D'] = glyph(4, 1, 0, {".#"});      // blank columns do not count
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), (std::vector<std::string>{"#...#"}));
    EXPECT_EQ(picture_of(font.glyphs['B']), (std::vector<std::string>{".###"}));
    EXPECT_EQ(picture_of(font.glyphs['C']), (std::vector<std::string>{"#"}));
    EXPECT_EQ(picture_of(font.glyphs['D']), (std::vector<std::string>{"..#."}));
    EXPECT_EQ(font.widened, 3);
}

TEST(VtbFormat, BitsPastTheWidthAreNoPixels) {
    SourceFont source;
    source.glyphs['A'] = glyph(4, 0, 0, {"#.."});
    source.glyphs['B'] = glyph(9, 0, 0, {"........#"});
    source.glyphs['C'] = glyph(2, 0, 0, {".."});  // no ink but past its width
    // Sets the unused low bits of the last byte, 0x1F for a width of 3. Each glyph has one row, so
    // its last byte is the row's end. Taken as ink, they would show in the pictures and give C a
    // height.
    for (auto& [code, g] : source.glyphs)
        g.bits.back() |= static_cast<uint8_t>(0xff >> (g.width % 8));
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), (std::vector<std::string>{"#..."}));
    EXPECT_EQ(picture_of(font.glyphs['B']), (std::vector<std::string>{"........#"}));
    EXPECT_EQ(font.glyphs['C'].height, 0);
    EXPECT_EQ(font.widened, 0);
}

TEST(VtbFormat, PutsInkOnItsColumnsAtAnyOffsetAndWidth) {
    // A row of `width` pixels inked at the columns given.
    const auto row = [](size_t width, std::initializer_list<size_t> inked) {
        std::string text(width, '.');
        for (const size_t column : inked) text[column] = '#';
        return std::vector<std::string>{text};
    };
    SourceFont source;
    // Across a byte boundary; ink left of the origin behind blank columns
    // (the image starting inside the source's first byte); the same in
    // rows wider than 64 pixels.
    source.glyphs['A'] = glyph(20, 7, 0, {"##########"});
    // The first ink lies at -5 + 3 = -2, so the image moves 2 to the right and the source's column
    // 0 falls at -3, outside it.
    source.glyphs['B'] = glyph(4, -5, 0, {"...#.#", "....##"});
    source.glyphs['C'] = glyph(80, 3, 0, row(70, {0, 69}));
    // Column 3 lies at -2 and column 69 at 64; moved by 2 they land on 0 and 66, and the width is
    // 70 + 2 = 72.
    source.glyphs['D'] = glyph(70, -5, 0, row(70, {3, 69}));
    const VtbFont font = vtb_from_source(source, false);
    EXPECT_EQ(picture_of(font.glyphs['A']), row(20, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(picture_of(font.glyphs['B']), (std::vector<std::string>{"#.#...", ".##..."}));
    EXPECT_EQ(picture_of(font.glyphs['C']), row(80, {3, 72}));
    EXPECT_EQ(picture_of(font.glyphs['D']), row(72, {0, 66}));
}

TEST(VtbFormat, ChoosesTheGlyphSetAndWritesTheFile) {
    SourceFont source;
    source.glyphs['A'] = glyph(2, 0, 0, {"##"});
    EXPECT_FALSE(needs_full_set(source));
    source.glyphs[1] = glyph(2, 0, 0, {"#."});
    EXPECT_TRUE(needs_full_set(source));

    const VtbFont font = vtb_from_source(source, true);
    const std::vector<uint8_t>& bytes = font.bytes;
    // Each glyph takes a width byte, a height byte and a slot of one byte, 3 in all.
    ASSERT_EQ(bytes.size(), 2u + 256 * 3);
    EXPECT_EQ(bytes[0], 0x81);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2 + 1], 2);                // width of code 1
    EXPECT_EQ(bytes[2 + 64 + 1], 1);           // its height
    EXPECT_EQ(bytes[2 + 128 + 1], 0x80);       // its slot
    const size_t second = 2 + 64 * 3;          // the block of 64..127
    EXPECT_EQ(bytes[second + 128 + 1], 0xC0);  // A
}

TEST(VtbFormat, SizesSlotsByTheLargestImageWhereWidestTimesTallestIsTooBig) {
    // One wide, short glyph and one narrow, tall one: 31 x 255 bytes would
    // not fit a block, while each image fits a slot of 255 bytes.
    SourceFont source;
    // 31 bytes x 8 rows make an image of 248 bytes, and l takes 1 x 255, so 255 is the largest
    // image.
    source.glyphs['A'] = glyph(248, 0, 0, std::vector<std::string>(8, std::string(248, '#')));
    source.glyphs['l'] = glyph(1, 0, 0, std::vector<std::string>(255, "#"));
    const VtbFont font = vtb_from_source(source, false);
    // Three bytes by 85 rows would also make 255, but slot_header replaces its best only by a
    // smaller slot, so one byte a row stays.
    EXPECT_EQ(header_row_bytes(font.header), 1);
    EXPECT_EQ(font.header.slot_rows, 255);
    EXPECT_EQ(font.bytes.size(), 2u + 96 * (2 + 255));
    EXPECT_EQ(picture_of(font.glyphs['A']), std::vector<std::string>(8, std::string(248, '#')));
    EXPECT_EQ(picture_of(font.glyphs['l']), std::vector<std::string>(255, "#"));
}

TEST(VtbFormat, RefusesWhatAVtbFontCannotHold) {
    SourceFont wide;
    wide.glyphs['A'] = glyph(249, 0, 0, {"#"});
    SourceFont tall;
    tall.glyphs['A'] = glyph(1, 0, 0, {"#"});
    // Its ink is at level 255 over a bottom line of 0, which takes 256 rows.
    tall.glyphs['B'] = glyph(1, 0, 255, {"#"});
    SourceFont empty;
    empty.glyphs['A'] = glyph(3, 0, 0, {"..."});
    SourceFont big_slots;
    big_slots.glyphs['A'] = glyph(248, 0, 0, std::vector<std::string>(30, std::string(248, '#')));
    EXPECT_EQ(refusal(wide, false),
              "the glyph of code 0x41 is 249 pixels wide; a VTB glyph is at most 248");
    EXPECT_EQ(refusal(tall, false),
              "the font is 256 rows tall (code 0x42); a VTB font holds at most 255");
    EXPECT_EQ(refusal(empty, false),
              "none of the codes has a glyph with ink, so there is no font to write");
    // 31 x 30 bytes is 930, while 65472 / 96 - 2 leaves 680 for a slot.
    EXPECT_EQ(refusal(big_slots, false),
              "its glyphs need slots of 930 bytes, more than a VTB font of 96 glyphs holds (680)");
    // With all 256 codes a block holds 64 glyphs, which leaves 65472 / 64 - 2 = 1021 bytes a slot,
    // enough for 930.
    EXPECT_EQ(refusal(big_slots, true), "made");
}

}  // namespace
