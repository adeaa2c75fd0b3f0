// Build-time generator of the fuzzers' seed inputs: a few small fonts made
// from glyph pictures, and the font files named on the command line (the
// bundled samples), as inputs of the font target (the file alone), of the
// converter's (the same), of the scaling tool's (factor, NUL, kerning,
// NUL, then the file), of vtfont's (a text, NUL, then the file) and of
// vtfont scale's (factor, NUL, method, NUL, then the file); glyph sheets for
// the sheet reader, a BMFont descriptor with its page, Windows fonts, and
// small inputs of the targets of one reader each.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/bmfont_format.h"
#include "formats/compression.h"
#include "formats/fnt_format.h"
#include "formats/fon_format.h"
#include "formats/png_image.h"
#include "formats/png_sheet.h"
#include "testing/bitmap_font_fixtures.h"
#include "testing/font_fixtures.h"
#include "testing/source_fixtures.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The letter A with a blank row under it (the baseline), a few glyphs of
// other widths and heights, an underscore for the space and code 127.
std::vector<GlyphPicture> small_glyphs() {
    return {
        {'A', {".#.", "#.#", "###", "#.#", "..."}},
        {'_', {"#####"}},
        {'i', {"#", ".", "#", "#"}},
        {'W', {"#...#", "#.#.#", ".#.#."}},
        {127, {"##", "##"}},
    };
}

std::vector<std::pair<std::string, Bytes>> picture_fonts() {
    FontPicture short_set{.full_set = false, .glyphs = small_glyphs()};
    FontPicture full_set{.full_set = true, .glyphs = small_glyphs()};
    full_set.glyphs.push_back({0, {"#"}});
    full_set.glyphs.push_back({200, {"##", ".#"}});
    full_set.glyphs.push_back({255, {"#.#"}});
    FontPicture wide{.full_set = false, .glyphs = small_glyphs()};
    std::string hollow_row(20, '.');
    hollow_row.front() = hollow_row.back() = '#';
    wide.glyphs.push_back({'M', {std::string(20, '#'), hollow_row}});
    return {{"short.vtb", font_file_bytes(short_set)},
            {"full.vtb", font_file_bytes(full_set)},
            {"wide.vtb", font_file_bytes(wide)}};
}

// Small fonts of other systems, for the importer: BDF (also compressed), a
// Windows .fnt, PSF2 with a Unicode table, and .hex lines.
std::vector<std::pair<std::string, Bytes>> source_fonts() {
    const SourcePicture picture{.ascent = 5,
                                .descent = 2,
                                .glyphs = {{'A', 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                           {'g', 4, 0, -2, {"###", "#.#", "###", "..#", "##."}},
                                           {0x263A, 7, -1, 1, {"#....#", ".####."}}}};
    SourcePicture cell = picture;
    cell.glyphs = {
        {'A', 5, 0, -2, {".##..", "#..#.", "####.", "#..#.", "#..#.", ".....", "....."}}};
    const std::string bdf = bdf_text(picture);
    const std::string hex =
        "0041:0000000018242442427E424242420000\n"
        "263A:00000000007E81A58181BD9981817E0000000000000000000000000000000000\n";
    // 8 x 4 glyphs: the letter A, then one with the table entries "B" and ☺.
    Bytes psf2 = {0x72, 0xb5, 0x4a, 0x86, 0,   0,    0,   0,    32,   0,    0,    0,
                  1,    0,    0,    0,    2,   0,    0,   0,    4,    0,    0,    0,
                  4,    0,    0,    0,    8,   0,    0,   0,    0x18, 0x24, 0x7E, 0x42,
                  0x7C, 0x42, 0x7C, 0x00, 'A', 0xFF, 'B', 0xE2, 0x98, 0xBA, 0xFF};
    return {{"font.bdf", Bytes(bdf.begin(), bdf.end())},
            {"font.bdf.gz", gzip(Bytes(bdf.begin(), bdf.end()))},
            {"font.fnt", fnt_bytes(cell, 255)},
            {"font.psf", psf2},
            {"font.hex", Bytes(hex.begin(), hex.end())}};
}

// Glyph sheets: one with its text chunks, and a plain grid of two 8 x 8
// cells in grey without them.
std::vector<std::pair<std::string, Bytes>> sheets() {
    const BitmapFont font = bitmap_font_of(
        SourcePicture{.ascent = 5,
                      .descent = 2,
                      .glyphs = {{'A', 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                 {'g', 4, -1, -2, {"###", "#.#", "###", "..#", "##."}},
                                 {0x1F600, 7, 1, 1, {"#....#", ".####."}}}});
    Bytes sheet, plain;
    write_png_sheet(memory_sink(sheet), font, {});
    PaletteImage grid{
        .width = 16, .height = 8, .palette = {{255, 255, 255}, {40, 40, 40}}, .indices = {}};
    for (int pixel = 0; pixel < 16 * 8; ++pixel)
        grid.indices.push_back(static_cast<uint8_t>(pixel % 16 == pixel / 16));
    write_palette_png(memory_sink(plain), grid, {});
    return {{"sheet.png", sheet}, {"plain.png", plain}};
}

// A BMFont descriptor, a NUL and its one page.
Bytes bmfont_seed() {
    const BitmapFont font = bitmap_font_of(
        SourcePicture{.ascent = 5,
                      .descent = 2,
                      .glyphs = {{'A', 5, 0, 0, {".##.", "#..#", "####", "#..#"}},
                                 {' ', 3, 0, 0, {}},
                                 {'g', 4, -1, -2, {"###", "#.#", "###", "..#", "##."}}}});
    Bytes seed;
    CompanionFiles pages;
    write_bmfont(memory_sink(seed), font,
                 {.out_name = "seed.fnt", .companions = companion_writer(pages)});
    seed.push_back(0);
    seed.insert(seed.end(), pages.files[0].second.begin(), pages.files[0].second.end());
    return seed;
}

// Windows fonts as our writers make them, for their readers: a font of one
// cell keyed by codes, as a .fnt and as a .fon, and the .fnt of the tests.
std::vector<std::pair<std::string, Bytes>> windows_fonts() {
    BitmapFont font = bitmap_font_of({.ascent = 5,
                                      .descent = 2,
                                      .glyphs = {{'A', 5, 0, -2, {".##.", "#..#", "####", "#..#"}},
                                                 {'C', 4, -1, 0, {"###", "#..", "###"}}}});
    for (BitmapGlyph& glyph : font.glyphs) std::swap(glyph.code, glyph.character);
    Bytes fnt, fon;
    write_fnt(memory_sink(fnt), font, {});
    write_fon(memory_sink(fon), font, {});
    return {{"font.fnt", fnt},
            {"fixture.fnt",
             fnt_bytes({.glyphs = {{'A', 3, 0, -4, std::vector<std::string>(16, "#.#")}}}, 255)},
            {"font.fon", fon}};
}

struct ReaderSeed {
    const char* target;
    const char* name;
    Bytes bytes;
};

// Inputs of the targets of one reader each. A raw target's input starts with
// the cell's width and height and the first code.
std::vector<ReaderSeed> reader_seeds() {
    Bytes rom = {8, 4, 65, 0x18, 0x24, 0x7E, 0x42, 0xFC, 0x42, 0x7C, 0x00};
    Bytes wide = {12, 2, 0, 0xFF, 0xF0, 0x80, 0x10};
    const std::string yaff =
        "# A comment\nfamily: Seed\nascent: 3\ndescent: 1\nshift-up: -1\nnotice:\n    two\n"
        "    lines\n\n0x41:\nu+0041:\n    .@.\n    @.@\n    @@@\n    @.@\n\n'j':\n    .@\n"
        "    @.\n    left-bearing: -1\n    right-bearing: 2\n    shift-up: -2\n\n"
        "\"space\":\nu+0020:\n    -\n    right-bearing: 4\n";
    return {{"raw", "8x4.rom", rom},
            {"raw", "12x2.bin", wide},
            {"yaff", "font.yaff", Bytes(yaff.begin(), yaff.end())}};
}

bool write(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes with_numbers(const char* factor, const char* kerning, const Bytes& font) {
    Bytes input(factor, factor + std::char_traits<char>::length(factor) + 1);
    input.insert(input.end(), kerning, kerning + std::char_traits<char>::length(kerning) + 1);
    input.insert(input.end(), font.begin(), font.end());
    return input;
}

// vtfont convert's: the byte choosing the target row, then the font.
Bytes convert_seed(uint8_t first, std::span<const uint8_t> font) {
    Bytes seed(font.size() + 1, first);
    std::copy(font.begin(), font.end(), seed.begin() + 1);
    return seed;
}

// Copied, not inserted: GCC 12's -O3 warns falsely about the insert.
Bytes with_text(const char* text, const Bytes& font) {
    const size_t length = std::char_traits<char>::length(text) + 1;
    Bytes input(length + font.size());
    std::copy(text, text + length, input.begin());
    std::copy(font.begin(), font.end(), input.begin() + static_cast<long>(length));
    return input;
}

// The text as part of a file name: a fraction's slash as an underscore.
std::string file_word(std::string text) {
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_fuzz_seeds output-directory [font-file...]\n";
        return 1;
    }
    const fs::path out = argv[1];
    std::vector<std::pair<std::string, Bytes>> fonts = picture_fonts();
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        fonts.emplace_back(fs::path(argv[i]).filename(), Bytes{std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>()});
    }
    // A factor that shrinks, one that keeps and one that grows the glyphs.
    const std::pair<const char*, const char*> numbers[] = {{"50", "1"}, {"100", "2"}, {"150", "1"}};

    bool written = true;
    for (const char* target :
         {"font", "vtb2vtm", "vtzoom", "vtfont", "import", "export", "png", "bmfont", "scale"})
        fs::create_directories(out / target);
    for (const auto& [name, bytes] : fonts) {
        written = write(out / "font" / name, bytes) && written;
        written = write(out / "vtb2vtm" / name, bytes) && written;
        for (const auto& [factor, kerning] : numbers)
            written = write(out / "vtzoom" / (std::string(factor) + "-" + kerning + "-" + name),
                            with_numbers(factor, kerning, bytes)) &&
                      written;
        written = write(out / "vtfont" / name, with_text("A\\c12i\\_W\\_\nAi", bytes)) && written;
        // An empty text charts every cell.
        written = write(out / "vtfont" / ("all-" + name), with_text("", bytes)) && written;
        written = write(out / "export" / name, bytes) && written;
    }
    // Every method, shrinking, by a fraction and by two factors.
    const std::pair<const char*, const char*> scalings[] = {
        {"150", ""},         {"125", "even"},   {"50", "area"},   {"3/2", "nearest"},
        {"200x150", "even"}, {"200", "smooth"}, {"600", "smooth"}};
    for (const auto& [name, bytes] : source_fonts()) {
        written = write(out / "import" / name, bytes) && written;
        written = write(out / "vtfont" / name, with_text("Ag\\_\u263A\\_\\nA", bytes)) && written;
        written = write(out / "vtfont" / ("all-" + name), with_text("", bytes)) && written;
        for (const auto& [factor, method] : scalings)
            written = write(out / "scale" / (file_word(factor) + "-" + method + "-" + name),
                            with_numbers(factor, method, bytes)) &&
                      written;
    }
    // vtfont convert's: a byte choosing the target row, then the source.
    fs::create_directories(out / "convert");
    uint8_t row = 0;
    for (const auto& [name, bytes] : source_fonts())
        written = write(out / "convert" / name, convert_seed(row++, bytes)) && written;
    // Ink outside the advance (the top bit: cut with --clip) and two-byte JIS
    // codes, each to every row that writes.
    const struct {
        const char* prefix;
        uint8_t clip;
        SourcePicture picture;
    } overhangs_and_codes[] = {
        {"oblique-",
         0x80,
         {.glyphs = {{'/', 4, 1, 0, {"..##", ".##.", "##.."}}, {'_', 4, -1, -1, {"####"}}}}},
        {"jis-",
         0,
         {.registry = "JISX0208.1983",
          .encoding = "0",
          .glyphs = {{0x2422, 8, 0, 0, {"#.#"}}, {0x2721, 8, 0, 0, {"##"}}}}},
    };
    for (const auto& [prefix, clip, picture] : overhangs_and_codes) {
        const std::string bdf = bdf_text(picture);
        const Bytes font(bdf.begin(), bdf.end());
        for (uint8_t target = 0; target < 16; ++target)
            written = write(out / "convert" / (prefix + std::to_string(target) + ".bdf"),
                            convert_seed(static_cast<uint8_t>(target | clip), font)) &&
                      written;
    }
    for (const auto& [name, bytes] : sheets())
        written = write(out / "png" / name, bytes) && written;
    written = write(out / "bmfont" / "font.fnt", bmfont_seed()) && written;
    fs::create_directories(out / "fnt");
    fs::create_directories(out / "fon");
    for (const auto& [name, bytes] : windows_fonts())
        written = write(out / (name.ends_with(".fon") ? "fon" : "fnt") / name, bytes) && written;
    for (const ReaderSeed& seed : reader_seeds()) {
        fs::create_directories(out / seed.target);
        written = write(out / seed.target / seed.name, seed.bytes) && written;
    }
    if (!written) std::cerr << "make_fuzz_seeds: cannot write the seeds in " << out << "\n";
    return written ? 0 : 1;
}
