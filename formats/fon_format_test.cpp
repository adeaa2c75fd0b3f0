/*
 * Tests .fon reading and writing through round trips: a small two-glyph font is written to memory,
 * read back and compared as a text listing, with FreeType as an independent second reader. Further
 * cases damage the written bytes to check which glyph is dropped and which refusal text results.
 * The last test repeats the comparison over fonts installed on the machine, and skips itself where
 * there are none.
 */
#include "formats/fon_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "testing/bitmap_font_fixtures.h"
#include "testing/freetype_font.h"
#include "testing/temp_files.h"

namespace {

BitmapFont coded_font() {
    BitmapFont font = bitmap_font_of({.ascent = 3,
                                      .descent = 1,
                                      .glyphs = {{0x41, 4, 0, -1, {".##.", "#..#", "####", "#..#"}},
                                                 {0x42, 3, 0, -1, {"##.", "###", "#.#", "##."}}}});
    // The fixture's glyphs arrive keyed by character; the swap makes those keys codes, the way a
    // .fnt font's glyphs are found.
    for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
    font.code_page = "CP1251";
    return font;
}

std::vector<uint8_t> written(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_fon(memory_sink(bytes), font, {});
    return bytes;
}

// FreeType's glyphs keyed by code, as ours are.
std::string freetype_listing(std::span<const uint8_t> bytes, long face,
                             std::vector<uint32_t>* unloaded = nullptr) {
    BitmapFont font = freetype_font(bytes, face, unloaded);
    // Only glyphs with no code are swapped, so codes FreeType did report stay as they are.
    for (BitmapGlyph& glyph : font.glyphs)
        if (glyph.code == no_key) std::swap(glyph.code, glyph.character);
    return glyph_listing(font);
}

std::string refusal(std::span<const uint8_t> bytes, const ReadOptions& options) {
    try {
        read_fon(bytes, options);
    } catch (const FormatError& error) {
        return error.what();
    }
    // Returned when nothing is thrown, so an unexpected success shows up as a mismatched text.
    return "read";
}

TEST(FonFormat, OneFaceComesBackAndFreeTypeReadsItAlike) {
    const BitmapFont font = coded_font();
    const std::vector<uint8_t> bytes = written(font);
    EXPECT_TRUE(fon_recognises(bytes));
    EXPECT_FALSE(fnt_recognises(bytes));
    const BitmapFont back = read_fon(bytes, {});
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    EXPECT_EQ(back.code_page, "CP1251");
    EXPECT_EQ(back.family, "Fixture");
    EXPECT_EQ(freetype_listing(bytes, 0), glyph_listing(font));
    // Naming face 0 takes the direct path, which has to agree with the unnamed choice of the only
    // face above.
    EXPECT_EQ(glyph_listing(read_fon(bytes, {.face = 0})), glyph_listing(font));
}

// A face with a glyph whose bits lie past the face's end is read without
// it, its code kept for the command's warning.
TEST(FonFormat, AFaceWithAnUnreadableGlyphIsReadWithoutIt) {
    const BitmapFont font = coded_font();
    std::vector<uint8_t> bytes = written(font);
    const std::vector<uint8_t> face = fnt_resource_bytes(font);
    // write_fon copies the resource bytes unchanged, so searching for them finds where the face
    // starts.
    const auto at = std::search(bytes.begin(), bytes.end(), face.begin(), face.end());
    ASSERT_NE(at, bytes.end());
    // Glyph 0x42's offset, in the version 2 glyph table after the 118-byte header.
    const size_t offset = static_cast<size_t>(at - bytes.begin()) + 118 + 4 + 2;
    // The offset becomes 0xFFFF, past the end of this tiny face, so only the second glyph loses
    // its bits.
    bytes[offset] = bytes[offset + 1] = 0xFF;
    const BitmapFont back = read_fon(bytes, {});
    BitmapFont kept = font;
    kept.glyphs.pop_back();
    EXPECT_EQ(glyph_listing(back), glyph_listing(kept));
    EXPECT_EQ(back.unreadable_codes, std::vector<int32_t>{0x42});
}

TEST(FonFormat, RefusesWhatIsNoFontFile) {
    std::vector<uint8_t> bytes = written(coded_font());
    EXPECT_EQ(refusal(bytes, {.face = 1}), "it holds 1 faces, numbered from 0; there is no face 1");
    std::vector<uint8_t> no_ne = bytes;
    // The NE header starts at 0x50, so the single byte at 0x3C holds the whole offset and can
    // serve as an index; changing the first letter leaves "XE".
    no_ne[bytes[0x3C]] = 'X';
    EXPECT_EQ(refusal(no_ne, {}), "it is no .fon: no 16-bit (NE) executable");
    // The E of "NE" is still there, so this spells "PE".
    no_ne[bytes[0x3C]] = 'P';
    EXPECT_EQ(refusal(no_ne, {}),
              "it is a 32-bit (PE) executable; only 16-bit (NE) .fon files are read");
    // 0x60 bytes leave only 16 of the NE header, which is then not accepted as one.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 0x60);
    EXPECT_EQ(refusal(truncated, {}), "it is no .fon: no 16-bit (NE) executable");
    // The cut falls 10 bytes into the resource table: the shift and the 8-byte block header still
    // fit, and the 12-byte entry after them is what runs past 154.
    truncated.assign(bytes.begin(), bytes.begin() + 0x50 + 64 + 10);
    EXPECT_EQ(refusal(truncated, {}), "its resource table reaches past the file's 154 bytes");
}

// Every .fon Debian's Wine fonts hold, where they are installed: each face
// read by us as FreeType reads it and written back alike (as we and
// FreeType read it), and a choice asked for where there are several.
TEST(FonFormat, ReadsWinesFontsAsFreeTypeDoes) {
    const std::filesystem::path folder = "/usr/share/wine/fonts";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "fonts-wine is not installed";
    int faces_read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".fon") continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<uint8_t> bytes = read_file_bytes(entry.path());
        ASSERT_TRUE(fon_recognises(bytes));
        int faces = 0;
        for (;; ++faces) {
            BitmapFont face;
            try {
                // Faces are tried in turn until the reader refuses a number, which is how the
                // count is found.
                face = read_fon(bytes, {.face = faces});
            } catch (const FormatError&) {
                break;
            }
            const std::vector<uint8_t> again = written(face);
            EXPECT_EQ(glyph_listing(read_fon(again, {})), glyph_listing(face));
            // A size names a face of that many pixels (before one of that
            // many rows), or the faces to choose from.
            try {
                EXPECT_EQ(read_fon(bytes, {.size = face.pixel_size}).pixel_size, face.pixel_size);
            } catch (const FormatError& error) {
                EXPECT_NE(std::string(error.what()).find("; choose one with --face: 0 ("),
                          std::string::npos);
            }
            // FreeType loads no glyph 0 pixels wide (Wine's fonts have some).
            std::vector<uint32_t> unloaded;
            const std::string by_freetype = freetype_listing(bytes, faces, &unloaded);
            const size_t glyphs = face.glyphs.size();
            std::erase_if(face.glyphs, [&](const BitmapGlyph& glyph) {
                return glyph.width == 0 &&
                       std::find(unloaded.begin(), unloaded.end(), glyph.code) != unloaded.end();
            });
            // Each code FreeType left out must be one of the zero-width glyphs just erased; the
            // equal counts show that no other glyph was skipped.
            EXPECT_EQ(glyphs - face.glyphs.size(), unloaded.size());
            EXPECT_EQ(glyph_listing(face), by_freetype) << "face " << faces;
            std::vector<uint32_t> unloaded_again;
            EXPECT_EQ(freetype_listing(again, 0, &unloaded_again), by_freetype);
            EXPECT_EQ(unloaded_again, unloaded);
        }
        ASSERT_GT(faces, 0);
        faces_read += faces;
        if (faces > 1) {
            EXPECT_NE(refusal(bytes, {}).find("faces; choose one with --face: 0 ("),
                      std::string::npos);
        }
    }
    // The folder may exist and still hold no .fon, in which case nothing was compared.
    if (faces_read == 0) GTEST_SKIP() << "no .fon in " << folder;
}

}  // namespace
