/*
 * Turns a PNG back into a font, either by the text chunks of a sheet written here or as a plain
 * grid of equal cells. The entry point decodes the picture and collects its texts, and the
 * presence of the version key decides between the two. Both ways describe the glyph areas with a
 * SheetGrid and a starting box for each glyph, then let take_ink read the pixels. The grid and
 * boxes are checked against the picture before the pixels they cover are read, and input that does
 * not fit ends in a FormatError.
 */
#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "formats/png_image.h"
#include "formats/png_sheet.h"
#include "formats/png_sheet_grid.h"

namespace {

using Texts = std::map<std::string, std::string>;

[[noreturn]] void refuse(const std::string& reason) { throw FormatError("the sheet's " + reason); }

// The reference points into the map, so it holds only as long as texts does.
const std::string& text_of(const Texts& texts, const char* key) {
    const auto found = texts.find(key);
    if (found == texts.end()) refuse(std::string("text chunk \"") + key + "\" is missing");
    return found->second;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        // The last word has no space after it: the minimum turns find's npos into the text's end.
        // Neighbouring spaces give an empty stretch, which is skipped.
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The numbers of text separated by `separator`, exactly `count` of them,
// none further from 0 than `bound`.
std::vector<int> numbers_of(const std::string& text, char separator, size_t count, const char* key,
                            int bound = largest_png_side) {
    std::vector<int> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // An empty text, a leading space or a plus sign is an error of from_chars, and so is a
        // value too large for int, which still catches overflow where bound is INT32_MAX. The
        // default bound lets the callers add a few of these numbers without overflowing int.
        if (error != std::errc() || value > bound || value < -bound)
            refuse(std::string("text chunk \"") + key + "\" holds no number in range: " + text);
        numbers.push_back(value);
        if (next == end) break;
        if (*next != separator)
            refuse(std::string("text chunk \"") + key + "\" is malformed: " + text);
        // After a trailing separator nothing is left to parse, so "8,12," fails at the next turn
        // instead of passing as two numbers.
        at = next + 1;
    }
    if (numbers.size() != count)
        refuse(std::string("text chunk \"") + key + "\" is malformed: " + text);
    return numbers;
}

int number_of(const Texts& texts, const char* key) {
    return numbers_of(text_of(texts, key), ',', 1, key)[0];
}

// The list under key, one word a glyph.
std::vector<std::string> glyph_words(const Texts& texts, const char* key, size_t count) {
    std::vector<std::string> words = words_of(text_of(texts, key));
    if (words.size() != count)
        refuse(std::string("text chunk \"") + key + "\" lists " + std::to_string(words.size()) +
               " glyphs, \"Characters\" " + std::to_string(count));
    return words;
}

// Opacity counts as well as light, because a transparent pixel may still store a dark colour.
bool ink_at(const RgbaImage& image, int x, int y) {
    return rgba_opaque(image, x, y) && rgba_luma(image, x, y) < 128;
}

// The ink of the area at (x, y) in the smallest box holding both glyph's
// box and every inked pixel, all within the area.
void take_ink(const RgbaImage& image, const SheetGrid& grid, int x, int y, BitmapGlyph& glyph) {
    // The box starts inside out, first past last, so that the first inked pixel sets all four
    // sides and a last_row of -1 still means that nothing was found.
    int first_column = grid.area_width, last_column = -1, first_row = grid.area_height,
        last_row = -1;
    if (glyph.width > 0 && glyph.height > 0) {
        first_column = grid.origin + glyph.left;
        last_column = first_column + glyph.width - 1;
        // Rows count down from the area's top while bottom counts up from the baseline: with
        // baseline 12, bottom -3 and height 9 the box covers rows 6 to 14.
        first_row = grid.baseline - glyph.bottom - glyph.height;
        last_row = first_row + glyph.height - 1;
    }
    for (int row = 0; row < grid.area_height; ++row)
        for (int column = 0; column < grid.area_width; ++column)
            if (ink_at(image, x + column, y + row)) {
                first_column = std::min(first_column, column);
                last_column = std::max(last_column, column);
                first_row = std::min(first_row, row);
                last_row = std::max(last_row, row);
            }
    // With neither a box nor ink the glyph stays empty and keeps the left and bottom it came with.
    if (last_row < 0) return;
    glyph.left = first_column - grid.origin;
    glyph.width = last_column - first_column + 1;
    glyph.height = last_row - first_row + 1;
    // This undoes the conversion above: baseline 12 and last row 14 give 12 - 14 - 1 = -3.
    glyph.bottom = grid.baseline - last_row - 1;
    glyph.bits.assign(static_cast<size_t>(glyph_row_bytes(glyph)) * glyph.height, 0);
    // The bits need a second pass because the box is known only after the first. The leftmost
    // pixel is the high bit, so column 10 is 0x20 in the row's second byte.
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (ink_at(image, x + first_column + column, y + first_row + row))
                glyph.bits[static_cast<size_t>(row) * glyph_row_bytes(glyph) + column / 8] |=
                    static_cast<uint8_t>(0x80 >> column % 8);
}

SheetGrid grid_of(const Texts& texts, const RgbaImage& image) {
    SheetGrid grid;
    const std::vector<int> cell = numbers_of(text_of(texts, cell_key), 'x', 2, cell_key);
    const std::vector<int> place = numbers_of(text_of(texts, grid_key), ',', 4, grid_key);
    grid.area_width = cell[0];
    grid.area_height = cell[1];
    grid.origin = number_of(texts, origin_key);
    grid.baseline = number_of(texts, baseline_key);
    grid.left = place[0];
    grid.top = place[1];
    grid.pitch_x = place[2];
    grid.pitch_y = place[3];
    // A pitch no smaller than the area keeps neighbouring areas from overlapping. The width must
    // hold all 16 columns even if the last are unused: an 8x16 cell with grid 60,19,9,17 needs 60
    // + 15 * 9 + 8 = 203 pixels. The height waits until the characters have given the number of
    // rows.
    if (grid.area_width < 1 || grid.area_height < 1 || grid.pitch_x < grid.area_width ||
        grid.pitch_y < grid.area_height || grid.left < 0 || grid.top < 0 ||
        grid.left + int64_t{sheet_columns - 1} * grid.pitch_x + grid.area_width > image.width)
        refuse("grid does not fit its picture of " + std::to_string(image.width) + " x " +
               std::to_string(image.height) + " pixels");
    return grid;
}

BitmapFont read_chunked_sheet(const Texts& texts, const RgbaImage& image) {
    // The version comes first, so that the other chunks are interpreted only under the one version
    // known here.
    if (text_of(texts, sheet_version_key) != sheet_version)
        refuse("version " + text_of(texts, sheet_version_key) + " is not read here");
    SheetGrid grid = grid_of(texts, image);
    const std::vector<std::string> names = words_of(text_of(texts, characters_key));
    std::vector<int32_t> characters(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (!sheet_character_value(names[i], characters[i]))
            refuse("text chunk \"Characters\" names no character: " + names[i]);
    grid.row_starts = sheet_row_starts(characters);
    // Only the lowest row needs testing, as the others lie above it. Three rows at top 19, pitch
    // 17 and area height 16 need 19 + 2 * 17 + 16 = 69 rows of picture. Without characters there
    // is no last row, and the size less one would wrap.
    if (!grid.row_starts.empty() &&
        grid.top + static_cast<int64_t>(grid.row_starts.size() - 1) * grid.pitch_y +
                grid.area_height >
            image.height)
        refuse("rows of glyphs reach past its picture's " + std::to_string(image.height) + " rows");
    const std::vector<std::string> advances = glyph_words(texts, advances_key, names.size());
    const std::vector<std::string> boxes = glyph_words(texts, ink_boxes_key, names.size());
    // A sheet without codes gets a "-" for each glyph, so the loop below treats both cases alike.
    const auto codes_text = texts.find(codes_key);
    const std::vector<std::string> codes = codes_text == texts.end()
                                               ? std::vector<std::string>(names.size(), "-")
                                               : glyph_words(texts, codes_key, names.size());

    BitmapFont font;
    for (size_t i = 0; i < names.size(); ++i) {
        BitmapGlyph glyph;
        glyph.character = characters[i];
        // A "-" leaves the glyph's code at its default. Codes get a wider bound than the other
        // numbers, since they are not pixel measures.
        if (codes[i] != "-") glyph.code = numbers_of(codes[i], ',', 1, codes_key, INT32_MAX)[0];
        if (glyph.code < 0 && codes[i] != "-") refuse("text chunk \"Codes\" holds a negative code");
        glyph.advance = numbers_of(advances[i], ',', 1, advances_key)[0];
        const std::vector<int> box = numbers_of(boxes[i], ',', 4, ink_boxes_key);
        glyph.left = box[0];
        glyph.bottom = box[1];
        if (box[2] < 0 || box[3] < 0) refuse("text chunk \"Ink boxes\" holds a negative size");
        // A box with either side 0 counts as empty: its left and bottom are kept, but take_ink
        // then starts from the ink alone.
        if (box[2] > 0 && box[3] > 0) {
            glyph.width = box[2];
            glyph.height = box[3];
            // take_ink relies on this: it reads every pixel of the box it ends up with, so a box
            // reaching outside the area would bring in the grid, a label or a neighbour's ink.
            if (grid.origin + glyph.left < 0 ||
                grid.origin + glyph.left + glyph.width > grid.area_width ||
                grid.baseline - glyph.bottom - glyph.height < 0 ||
                grid.baseline - glyph.bottom > grid.area_height)
                refuse("ink box of " + names[i] + " lies outside its glyph area");
        }
        int x = 0, y = 0;
        sheet_area_of(grid, glyph.character, x, y);
        take_ink(image, grid, x, y, glyph);
        font.glyphs.push_back(std::move(glyph));
    }
    // Sorting waits until the loop is done, because until then characters[i] must match names[i],
    // advances[i] and boxes[i].
    std::sort(characters.begin(), characters.end());
    if (std::adjacent_find(characters.begin(), characters.end()) != characters.end())
        refuse("text chunk \"Characters\" names a character twice");
    font.ascent = number_of(texts, ascent_key);
    font.descent = number_of(texts, descent_key);
    font.pixel_size = number_of(texts, pixel_size_key);
    font.family = text_of(texts, family_key);
    font.style = text_of(texts, style_key);
    const std::string& spacing = text_of(texts, spacing_key);
    const auto name = std::find(std::begin(spacing_names), std::end(spacing_names), spacing);
    if (name == std::end(spacing_names)) refuse("spacing \"" + spacing + "\" is none known");
    // The position in spacing_names becomes the enum's value, so the names must stay in the order
    // of Spacing.
    font.spacing = static_cast<Spacing>(name - std::begin(spacing_names));
    // The code page may be absent, unlike the fields above, whose absence is refused.
    if (const auto page = texts.find(code_page_key); page != texts.end())
        font.code_page = page->second;
    return font;
}

// A sheet of someone else's: a plain grid of cells.
BitmapFont read_plain_sheet(const RgbaImage& image, const ReadOptions& options) {
    const int width = options.cell_width, height = options.cell_height;
    if (width < 1 || height < 1)
        throw FormatError("a PNG without a sheet's text chunks is read with --cell WxH");
    if (image.width % width != 0 || image.height % height != 0)
        throw FormatError("a picture of " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " pixels is no whole number of " +
                          std::to_string(width) + " x " + std::to_string(height) + " cells");
    const int columns = image.width / width;
    const int64_t count = int64_t{columns} * (image.height / height);
    // The last character is tested, not the one after it: 16 cells from U+10FFF0 end exactly at
    // U+10FFFF and pass, 17 do not.
    if (options.first_code < 0 || options.first_code + count - 1 > 0x10FFFF)
        throw FormatError("a sheet of " + std::to_string(count) + " cells from " +
                          sheet_character_name(options.first_code) + " reaches past U+10FFFF");
    SheetGrid grid;
    grid.area_width = width;
    grid.area_height = height;
    // A baseline at the cell's height puts the cell's last row directly above it, so a box as high
    // as the cell with bottom 0 starts at row 0.
    grid.baseline = height;
    BitmapFont font;
    font.ascent = height;
    font.pixel_size = height;
    font.spacing = Spacing::character_cell;
    for (int64_t index = 0; index < count; ++index) {
        BitmapGlyph glyph;
        glyph.character = static_cast<int32_t>(options.first_code + index);
        glyph.advance = width;
        // The starting box is as large as the cell, so take_ink does not shrink it to the ink and
        // a blank cell still gives a full-sized glyph.
        glyph.width = width;
        glyph.height = height;
        // Cells run along a row first: with 16 columns of 8x16 cells, index 20 is column 4 of row
        // 1, at pixel (32, 16).
        take_ink(image, grid, static_cast<int>(index % columns) * width,
                 static_cast<int>(index / columns) * height, glyph);
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

}  // namespace

BitmapFont read_png_sheet(std::span<const uint8_t> bytes, const ReadOptions& options) {
    const RgbaImage image = read_png(bytes);
    Texts texts;
    std::vector<std::pair<std::string, std::string>> properties;
    for (const PngText& text : image.texts) {
        // Of several chunks with one key the last wins in the map, whereas the properties keep
        // every one, in file order.
        texts[text.key] = text.value;
        if (text.key.starts_with(property_prefix))
            properties.emplace_back(text.key.substr(std::string(property_prefix).size()),
                                    text.value);
    }
    if (!texts.contains(sheet_version_key)) return read_plain_sheet(image, options);
    BitmapFont font = read_chunked_sheet(texts, image);
    // The chunked reader sees only the map, so the properties are added here; a plain sheet
    // returns before this and gets none.
    font.properties = std::move(properties);
    return font;
}
