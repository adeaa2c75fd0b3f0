/*
 * Checks that two gzip members laid end to end unpack to their texts joined in order, through
 * gunzip directly and through unpacked, which has to recognise the compression first.
 */
#include "formats/compression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes_of(const char* text) {
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

TEST(Compression, AFileOfTwoGzipMembersUnpacksToBoth) {
    std::vector<uint8_t> file = gzip(bytes_of("STARTFONT 2.1\n"));
    const std::vector<uint8_t> second = gzip(bytes_of("ENDFONT\n"));
    file.insert(file.end(), second.begin(), second.end());
    EXPECT_EQ(gunzip(file), bytes_of("STARTFONT 2.1\nENDFONT\n"));
    EXPECT_EQ(unpacked(file), bytes_of("STARTFONT 2.1\nENDFONT\n"));
}

}  // namespace
