#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fontlib/font.h"
#include "fontlib/glyph_lookup.h"
#include "pc/machine.h"
#include "testing/font_fixtures.h"
#include "testing/world_test.h"

namespace {

using FontLoad = WorldTest;

int16_t load(const std::vector<uint8_t>& bytes) {
    TempFile file(bytes);
    return font_open_file(file.path());
}

int16_t load(const FontPicture& font) { return load(font_file_bytes(font)); }

// Everything a load records, to compare before and after a refused one.
struct LoadedState {
    std::vector<std::pair<uint16_t, uint8_t*>> slots;
    int16_t current_slot;
    uint16_t current_slot_word;
    uint8_t* current_block;
    int16_t baseline_drop;
    bool operator==(const LoadedState&) const = default;
};

LoadedState loaded_state() {
    LoadedState state{{},
                      font_state.current_slot,
                      font_state.current_slot_word,
                      font_state.current_block.bytes,
                      font_state.baseline_drop};
    for (const FontSlot& slot : font_state.slots)
        state.slots.emplace_back(slot.slot_word, slot.slot_block.bytes);
    return state;
}

const FontPicture small_font{.glyphs = {{'A', {".#.", "#.#", "###", "#.#", "..."}}}};
const FontPicture full_font{.full_set = true,
                            .glyphs = {{0, {"#"}}, {'A', {"##", "#."}}, {200, {"###"}}}};

// The image of a loaded glyph as a picture, in the order it is stored.
std::vector<std::string> stored_rows(uint8_t code) {
    GlyphView glyph = font_glyph(code);
    const int stride = glyph_stride(glyph.width);
    std::vector<std::string> rows;
    for (int r = 0; r < glyph.height; ++r) {
        std::string row;
        for (int x = 0; x < glyph.width; ++x)
            row += (glyph.image[r * stride + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(FontLoad, FirstShortSetFontTakesSlotOneInOneArea) {
    ASSERT_EQ(load(small_font), 1);
    EXPECT_EQ(font_state.slots[0].slot_word, 1 * 5);
    EXPECT_EQ(font_state.slots[1].slot_word, 0);
    EXPECT_EQ(font_state.current_slot, 1);
    EXPECT_EQ(font_state.current_slot_word, 5);
    EXPECT_EQ(font_state.current_block.bytes, font_state.slots[0].slot_block.bytes);
    EXPECT_EQ(pc_counters.allocations, 1);
    EXPECT_EQ(pc_counters.open_files, 0);
}

TEST_F(FontLoad, FullSetFontTakesFourSlotsOneAreaPerBlock) {
    ASSERT_EQ(load(full_font), 1);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(font_state.slots[s].slot_word, 0x8000 | 1 * 2) << s;
    EXPECT_EQ(font_state.slots[4].slot_word, 0);
    EXPECT_EQ(font_state.current_slot_word, 0x8002);
    EXPECT_EQ(pc_counters.allocations, 4);
    // The blocks in code order: codes 0, 65 and 200 are found in blocks 0, 1 and 3.
    EXPECT_EQ(font_state.slots[0].slot_block.bytes[0], 1);
    EXPECT_EQ(font_state.slots[1].slot_block.bytes[1], 2);
    EXPECT_EQ(font_state.slots[3].slot_block.bytes[200 - 192], 3);
    EXPECT_EQ(font_glyph(200).width, 3);
}

TEST_F(FontLoad, ShortSetFontAfterAFullSetOneTakesSlotFiveAndIsCurrent) {
    ASSERT_EQ(load(full_font), 1);
    ASSERT_EQ(load(small_font), 5);
    EXPECT_EQ(font_state.current_slot, 5);
    EXPECT_EQ(font_state.current_slot_word, 5);
    EXPECT_EQ(font_state.current_block.bytes, font_state.slots[4].slot_block.bytes);
    EXPECT_EQ(font_state.slots[0].slot_word, 0x8002);  // the earlier font stays
    EXPECT_EQ(font_glyph(65).width, 3);
}

TEST_F(FontLoad, ThirtyThirdFontFindsNoRoom) {
    const std::vector<uint8_t> bytes = font_file_bytes(small_font);
    for (int n = 1; n <= 32; ++n) ASSERT_EQ(load(bytes), n);
    const LoadedState before = loaded_state();

    EXPECT_EQ(load(bytes), 0);
    EXPECT_EQ(loaded_state(), before);
    EXPECT_EQ(pc_counters.open_files, 0);
    EXPECT_EQ(pc_counters.allocations, 32);
}

TEST_F(FontLoad, FullSetFontNeedsFourFreeSlotsInARow) {
    const std::vector<uint8_t> bytes = font_file_bytes(small_font);
    for (int n = 1; n <= 28; ++n) ASSERT_EQ(load(bytes), n);
    EXPECT_EQ(load(full_font), 29);
    EXPECT_EQ(load(bytes), 0);

    font_reset_state();
    for (int n = 1; n <= 29; ++n) ASSERT_EQ(load(bytes), n);
    EXPECT_EQ(load(full_font), 0);  // three free slots are not enough
    EXPECT_EQ(load(bytes), 30);
}

// Refused files and failed allocations, each after a font that must stay.
TEST_F(FontLoad, RefusedLoadsChangeNothingAndReleaseEverything) {
    std::vector<uint8_t> short_by_one = font_file_bytes(small_font);
    short_by_one.pop_back();
    std::vector<uint8_t> full_short_by_one = font_file_bytes(full_font);
    full_short_by_one.pop_back();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t free_paragraphs = 1u << 20;
    };
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"header cut short", {0x01}},
        {"header only", {0x01, 0x01}},
        {"one byte short", short_by_one},
        {"last of four blocks one byte short", full_short_by_one},
        // Glyphs without images, which would fit even a slot of 0 bytes.
        {"row_bytes 0", font_file_bytes({.glyphs = {{'A', {"", ""}}}, .row_bytes = 0})},
        {"slot_rows 0", font_file_bytes({.glyphs = {}, .row_bytes = 1, .slot_rows = 0})},
        {"glyph wider than 248", font_file_bytes({.glyphs = {{'A', {std::string(249, '#')}}}})},
        {"image larger than its slot",
         font_file_bytes({.glyphs = {{'B', {"#", "#", "#"}}}, .slot_rows = 2})},
        {"stride too wide for its slot",
         font_file_bytes({.glyphs = {{'B', {"#########"}}}, .row_bytes = 1})},
        {"no memory", font_file_bytes(small_font), 0},
        // Room for two blocks of 64 x 4 bytes: the third allocation fails.
        {"no memory for the third block", font_file_bytes(full_font), 2 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(load(full_font), 1);
        ASSERT_EQ(load(small_font), 5);
        const LoadedState before = loaded_state();
        const int blocks_before = pc_counters.blocks_in_use;
        pc_set_free_paragraphs(c.free_paragraphs);

        EXPECT_EQ(load(c.bytes), 0);
        EXPECT_EQ(loaded_state(), before);
        EXPECT_EQ(pc_counters.open_files, 0);
        EXPECT_EQ(pc_counters.blocks_in_use, blocks_before);
    }
}

TEST_F(FontLoad, MissingFileIsRefused) {
    EXPECT_EQ(font_open_file("/nonexistent/font.vtb"), 0);
    EXPECT_EQ(font_state.current_slot, 0);
    EXPECT_EQ(pc_counters.allocations, 0);
}

TEST_F(FontLoad, BytesAfterTheLastBlockAreIgnored) {
    std::vector<uint8_t> bytes = font_file_bytes(small_font);
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF});
    ASSERT_EQ(load(bytes), 1);
    EXPECT_EQ(stored_rows(65), (std::vector<std::string>{"...", "#.#", "###", "#.#", ".#."}));
}

TEST_F(FontLoad, BlockLargerThan64KiBLoads) {
    // 3 x 227 bytes per slot: a block of 96 x 683 = 65,568 bytes.
    std::vector<std::string> tall(227, "........#");
    tall.front() = "#........";
    ASSERT_EQ(load({.glyphs = {{127, tall}}, .row_bytes = 3}), 1);
    GlyphView glyph = font_glyph(127);
    EXPECT_EQ(glyph.height, 227);
    EXPECT_EQ(glyph.image[0], 0x00);
    EXPECT_EQ(glyph.image[1], 0x80);    // bottom row first
    EXPECT_EQ(glyph.image[452], 0x80);  // the top row is stored last
}

TEST_F(FontLoad, ImagesAreStoredBottomRowFirst) {
    ASSERT_EQ(load({.glyphs = {{'a', {"#..#"}},
                               {'b', {"#...", ".#..", "..#.", "...#"}},
                               {'c', {"##.", ".#.", "..#"}},
                               {'d', {"#.......#", ".#.....#.", "..#...#.."}},
                               {'e', {"", ""}}}}),
              1);
    EXPECT_EQ(stored_rows('a'), (std::vector<std::string>{"#..#"}));
    EXPECT_EQ(stored_rows('b'), (std::vector<std::string>{"...#", "..#.", ".#..", "#..."}));
    EXPECT_EQ(stored_rows('c'), (std::vector<std::string>{"..#", ".#.", "##."}));
    EXPECT_EQ(stored_rows('d'), (std::vector<std::string>{"..#...#..", ".#.....#.", "#.......#"}));
    EXPECT_EQ(font_glyph('e').width, 0);
    EXPECT_EQ(font_glyph('e').height, 2);
    // The slot after the two-byte-wide image is left as it was.
    GlyphView d = font_glyph('d');
    for (int k = 6; k < 2 * 4; ++k) EXPECT_EQ(d.image[k], 0) << k;
}

TEST_F(FontLoad, BaselineDropCountsBlankRowsUnderTheLetterA) {
    EXPECT_EQ(font_baseline_drop(), 0);  // before any load

    struct Case {
        const char* name;
        FontPicture font;
        int16_t drop;
    };
    const std::vector<Case> cases = {
        {"ink on the bottom row", {.glyphs = {{'A', {".#.", "#.#", "###"}}}}, 0},
        {"three blank rows",
         {.glyphs = {{'A',
                      {"...#...", "..#.#..", ".#...#.", ".#...#.", "#######", "#.....#", "#.....#",
                       "#.....#", "#.....#", ".......", ".......", "......."}}}},
         3},
        {"two-byte rows", {.glyphs = {{'A', {".........#", "..........", ".........."}}}}, 2},
        {"full set", {.full_set = true, .glyphs = {{'A', {"#", "."}}, {'!', {"#"}}}}, 1},
        {"no ink", {.glyphs = {{'A', {"...", "..."}}, {'B', {"#"}}}}, 0},
        {"width 0", {.glyphs = {{'A', {"", ""}}, {'B', {"#"}}}}, 0},
        {"no glyph 65", {.glyphs = {{'B', {"#", "."}}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(load(c.font), 0);
        EXPECT_EQ(font_baseline_drop(), c.drop);
        EXPECT_EQ(font_state.baseline_drop, c.drop);
    }
}

}  // namespace
