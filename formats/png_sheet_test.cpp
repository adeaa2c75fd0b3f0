#include "formats/png_sheet.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>

#include "formats/overhang_font_test.h"
#include "formats/png_image.h"
#include "testing/bitmap_font_fixtures.h"

namespace {

// The overhanging font with a code and properties to carry.
BitmapFont sample_font() {
    BitmapFont font = overhanging_font();
    font.glyphs[0].code = 65;
    font.family = "Fixturé";
    font.properties = {{"COPYRIGHT", "none at all"}, {"FOUNDRY", "Test"}};
    return font;
}

std::vector<uint8_t> sheet_bytes(const BitmapFont& font) {
    std::vector<uint8_t> bytes;
    write_png_sheet(memory_sink(bytes), font, {});
    return bytes;
}

std::vector<uint8_t> png_chunk(const char* type, const std::vector<uint8_t>& data) {
    // Length, type, data and the CRC of type and data, big-endian.
    std::vector<uint8_t> chunk(12 + data.size());
    const auto put32 = [&chunk](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i) chunk[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put32(0, static_cast<uint32_t>(data.size()));
    for (size_t i = 0; i < 4; ++i) chunk[4 + i] = static_cast<uint8_t>(type[i]);
    for (size_t i = 0; i < data.size(); ++i) chunk[8 + i] = data[i];
    put32(8 + data.size(),
          static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(data.size() + 4))));
    return chunk;
}

// The image saved as an editor that keeps the text chunks saves it in
// another colour type: plain RGB or grey by libpng's simplified interface,
// the texts as tEXt after the header (the signature and IHDR's 25 bytes).
std::vector<uint8_t> saved_as(const RgbaImage& image, png_uint_32 format) {
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        if (format == PNG_FORMAT_GRAY)
            pixels.push_back(static_cast<uint8_t>(
                (299 * image.rgba[i] + 587 * image.rgba[i + 1] + 114 * image.rgba[i + 2]) / 1000));
        else
            pixels.insert(pixels.end(), {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&header, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<uint8_t> written(size);
    EXPECT_TRUE(
        png_image_write_to_memory(&header, written.data(), &size, 0, pixels.data(), 0, nullptr));
    written.resize(size);
    std::vector<uint8_t> texts;
    for (const PngText& text : image.texts) {
        std::vector<uint8_t> data(text.key.begin(), text.key.end());
        data.push_back(0);
        data.insert(data.end(), text.value.begin(), text.value.end());
        const std::vector<uint8_t> chunk = png_chunk("tEXt", data);
        texts.insert(texts.end(), chunk.begin(), chunk.end());
    }
    written.insert(written.begin() + 33, texts.begin(), texts.end());
    return written;
}

void set_pixel(RgbaImage& image, int x, int y, uint8_t value) {
    std::fill_n(image.rgba.begin() + (static_cast<ptrdiff_t>(y) * image.width + x) * 4, 3, value);
}

std::string text_of(const RgbaImage& image, const std::string& key) {
    for (const PngText& text : image.texts)
        if (text.key == key) return text.value;
    return "";
}

TEST(PngSheet, RoundTripKeepsGlyphsBoxesAndFontFields) {
    const BitmapFont font = sample_font();
    const BitmapFont back = read_png_sheet(sheet_bytes(font), {});
    EXPECT_EQ(glyph_listing(back), glyph_listing(font));
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BitmapGlyph &written = font.glyphs[i], &read = back.glyphs[i];
        EXPECT_EQ(
            std::tie(read.left, read.bottom, read.width, read.height, read.bits),
            std::tie(written.left, written.bottom, written.width, written.height, written.bits));
    }
    EXPECT_EQ(std::tie(back.ascent, back.descent, back.pixel_size, back.family, back.style,
                       back.spacing, back.code_page, back.properties),
              std::tie(font.ascent, font.descent, font.pixel_size, font.family, font.style,
                       font.spacing, font.code_page, font.properties));
}

TEST(PngSheet, IsOnePixelAFontPixelWithInkOnlyInTheGlyphAreas) {
    const BitmapFont font = sample_font();
    const RgbaImage image = read_png(sheet_bytes(font));
    EXPECT_EQ(text_of(image, "Cell"), "9x7");  // from 1 left of the origin to the widest advance
    EXPECT_EQ(text_of(image, "Characters"), "U+0041 U+0020 U+0067 U+1F600");
    EXPECT_EQ(text_of(image, "Advances"), "5 3 4 8");
    EXPECT_EQ(text_of(image, "Ink boxes"), "0,0,4,5 0,0,0,0 -1,-2,4,5 1,0,7,2");
    size_t black = 0, font_ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) black += rgba_luma(image, x, y) == 0;
    for (const BitmapGlyph& glyph : font.glyphs)
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                font_ink += glyph_pixel(glyph, column, row);
    EXPECT_EQ(black, font_ink);
    // Rows of U+0020..U+002F, U+0040.., U+0060.., U+1F600.., each 16 (a label) + 1 tall.
    EXPECT_EQ(image.height, 18 + 4 * 17 + 1);
}

TEST(PngSheet, AnEditedPixelIsTheOnlyChangeInEveryColourType) {
    const BitmapFont font = sample_font();
    RgbaImage image = read_png(sheet_bytes(font));
    // The area of "A" (row U+0040, column 1) from the Grid and Origin the sheet gives.
    int left = 0, top = 0, pitch_x = 0, pitch_y = 0;
    ASSERT_EQ(
        std::sscanf(text_of(image, "Grid").c_str(), "%d,%d,%d,%d", &left, &top, &pitch_x, &pitch_y),
        4);
    const int a_x = left + pitch_x + 1, a_y = top + pitch_y;  // origin 1, baseline 5
    set_pixel(image, a_x + 1, a_y + 1, 0);                    // ink inside A's box
    set_pixel(image, a_x + 4, a_y, 0);                        // ink right of it: the box grows
    set_pixel(image, a_x + 0, a_y + 2, 255);                  // cleared

    BitmapFont edited = font;
    edited.glyphs[0] =
        bitmap_font_of(
            SourcePicture{
                .glyphs = {{0x41, 5, 0, 0, {".##.#", "##.#.", ".###.", "#..#.", "#..#."}}}})
            .glyphs[0];
    edited.glyphs[0].code = 65;
    for (const auto& saved : {saved_as(image, PNG_FORMAT_RGB), saved_as(image, PNG_FORMAT_GRAY)})
        EXPECT_EQ(glyph_listing(read_png_sheet(saved, {})), glyph_listing(edited));
}

TEST(PngSheet, APlainGridIsReadByItsCellAndFirstCharacter) {
    RgbaImage image{
        .width = 6, .height = 2, .rgba = std::vector<uint8_t>(6 * 2 * 4, 255), .texts = {}};
    set_pixel(image, 0, 0, 0);
    set_pixel(image, 4, 1, 40);
    const std::vector<uint8_t> png = saved_as(image, PNG_FORMAT_GRAY);
    const BitmapFont font =
        read_png_sheet(png, {.cell_width = 3, .cell_height = 2, .first_code = 0x30});
    EXPECT_EQ(glyph_listing(font),
              "U+0030 code - advance 3 ink 0,1 1x1 #\nU+0031 code - advance 3 ink 1,0 1x1 #\n");

    const auto refusal = [&](const ReadOptions& options) {
        try {
            read_png_sheet(png, options);
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refusal({}), "a PNG without a sheet's text chunks is read with --cell WxH");
    EXPECT_EQ(refusal({.cell_width = 4, .cell_height = 2}),
              "a picture of 6 x 2 pixels is no whole number of 4 x 2 cells");
    EXPECT_EQ(refusal({.cell_width = 3, .cell_height = 2, .first_code = 0x10FFFF}),
              "a sheet of 2 cells from U+10FFFF reaches past U+10FFFF");
}

TEST(PngSheet, WriterLeavesOutGlyphsWithoutACharacterAndRefusesWhatItCannotPlace) {
    BitmapFont no_character = sample_font();
    no_character.glyphs[1].character = no_key;
    BitmapFont kept = no_character;
    kept.glyphs.erase(kept.glyphs.begin() + 1);
    EXPECT_EQ(glyph_listing(read_png_sheet(sheet_bytes(no_character), {})), glyph_listing(kept));

    BitmapFont surrogate = sample_font(), twins = sample_font(), bad_property = sample_font();
    surrogate.glyphs[1].character = 0xDC00;
    twins.glyphs[1].character = 0x41;
    bad_property.properties.push_back({"TWO WORDS", "x"});
    for (const BitmapFont& font : {surrogate, twins, bad_property})
        EXPECT_THROW(sheet_bytes(font), FormatError);
}

TEST(PngSheet, ReaderRefusesDamagedSheets) {
    const std::vector<uint8_t> good = sheet_bytes(sample_font());
    const RgbaImage image = read_png(good);
    const auto with = [&](const std::string& key, const std::string& value) {
        RgbaImage changed = image;
        for (PngText& text : changed.texts)
            if (text.key == key) text.value = value;
        return saved_as(changed, PNG_FORMAT_RGB);
    };
    std::vector<uint8_t> huge(good.begin(), good.begin() + 8);
    const std::vector<uint8_t> header = {0, 1, 0, 0, 0, 1, 0, 0, 8, 2, 0, 0, 0};  // 65536 x 65536
    for (const auto& chunk :
         {png_chunk("IHDR", header), png_chunk("IDAT", {}), png_chunk("IEND", {})})
        huge.insert(huge.end(), chunk.begin(), chunk.end());
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {std::vector<uint8_t>(good.begin(), good.end() - 40), "the PNG image is damaged"},
        {huge, "a picture of 65536 x 65536 pixels is more than is read here"},
        {with("Advances", "5 3 4"),
         "the sheet's text chunk \"Advances\" lists 3 glyphs, \"Characters\" 4"},
        {with("Ink boxes", "0,0,4,5 0,0,0,0 -3,-2,4,5 1,0,7,2"),
         "the sheet's ink box of U+0067 lies outside its glyph area"},
        {with("Characters", "U+0041 U+0020 U+0067 U+D800"),
         "the sheet's text chunk \"Characters\" names no character: U+D800"},
        {with("Cell", "10x700"), "the sheet's grid does not fit its picture"},
        {with("Grid", "0,0,0,0"), "the sheet's grid does not fit its picture"},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            read_png_sheet(bytes, {});
            ADD_FAILURE() << "read: " << reason;
        } catch (const FormatError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, reason.size()), reason);
        }
    }
}

}  // namespace
