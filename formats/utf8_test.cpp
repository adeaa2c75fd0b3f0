/*
 * Encodes and decodes characters at the limits of each length, then feeds the decoder sequences it
 * must refuse.
 */
#include "formats/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, EncodesAndDecodesEveryLength) {
    const struct {
        uint32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0x41, {0x41}},
        {0x7F, {0x7F}},  // each length's first and last
        {0x80, {0xC2, 0x80}},
        {0xE9, {0xC3, 0xA9}},
        {0x7FF, {0xDF, 0xBF}},
        {0x800, {0xE0, 0xA0, 0x80}},
        {0x263A, {0xE2, 0x98, 0xBA}},
        {0xFFFF, {0xEF, 0xBF, 0xBF}},
        {0x10000, {0xF0, 0x90, 0x80, 0x80}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
    };
    // The encoder's own output is the decoder's input, so after the byte check each row is also a
    // round trip; length must cover all the bytes.
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        append_utf8(bytes, c.value);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        const Utf8Character character = utf8_character(bytes, 0);
        EXPECT_EQ(character.value, static_cast<int32_t>(c.value));
        EXPECT_EQ(character.length, bytes.size());
    }
}

// A refusal shows as length 0; cut_off separates bytes that merely end too soon from malformed
// ones. 0xED 0xA0 0x80 would decode to 0xD800 and 0xF4 0x90 0x80 0x80 to 0x110000, so these two
// pass the byte checks and fall to the range check.
TEST(Utf8, RefusesWhatIsNoWholeCharacter) {
    const struct {
        std::vector<uint8_t> bytes;
        bool cut_off;
    } cases[] = {
        {{0x80}, false},                    // a continuation byte alone
        {{0xC0, 0x80}, false},              // overlong
        {{0xE0, 0x80, 0x80}, false},        // overlong
        {{0xED, 0xA0, 0x80}, false},        // a surrogate
        {{0xF4, 0x90, 0x80, 0x80}, false},  // beyond U+10FFFF
        {{0xE2, 0x41, 0xBA}, false},        // a broken sequence
        {{0xE2, 0x98}, true},               // cut off
    };
    for (const auto& c : cases) {
        const Utf8Character character = utf8_character(c.bytes, 0);
        EXPECT_EQ(character.length, 0u) << int{c.bytes[0]};
        EXPECT_EQ(character.cut_off, c.cut_off) << int{c.bytes[0]};
    }
}
