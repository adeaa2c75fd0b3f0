/*
 * Turns a bitmap font into the bytes of a PSF1 or PSF2 font. The glyphs are checked for one common
 * width, dealt out to numbered slots and drawn into cells of equal size; the Unicode table then
 * follows from the same slots, so that cell and entry agree by position. PSF1's tighter limits are
 * checked before any cell is drawn. The file is built in memory and handed to the sink at the end,
 * so a refused font writes nothing.
 */
#include "formats/psf_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formats/glyph_name.h"
#include "formats/utf8.h"

namespace {

// Appends a 32-bit number, least significant byte first.
void put_little32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Glyphs of zero advance are passed over, and 0 also means that none was seen yet. A font without
// other glyphs thus gives 0, which write_psf refuses.
int common_width(const BitmapFont& font) {
    int narrowest = 0, widest = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.advance == 0) continue;
        narrowest = narrowest ? std::min(narrowest, glyph.advance) : glyph.advance;
        widest = std::max(widest, glyph.advance);
    }
    if (narrowest != widest)
        throw FormatError("its glyphs are " + std::to_string(narrowest) + " to " +
                          std::to_string(widest) +
                          " pixels wide; a console font needs one width (make one with vtb2vtm)");
    return widest;
}

// One glyph slot: its glyph (null: blank) and the characters its entry in
// the Unicode table lists.
struct Slot {
    // Points into the font's own glyph list, so the font must outlive the slots and its list must
    // not change meanwhile.
    const BitmapGlyph* glyph = nullptr;
    std::vector<int32_t> characters;
};

Slot slot_of(const BitmapGlyph& glyph) {
    Slot slot{&glyph, {}};
    if (glyph.character >= 0) slot.characters.push_back(glyph.character);
    return slot;
}

// The advance is left out since it doesn't affect the drawn cell. Boxes are compared as they
// stand: the same ink in a larger box counts as another image.
bool same_image(const BitmapGlyph& a, const BitmapGlyph& b) {
    return a.left == b.left && a.bottom == b.bottom && a.width == b.width && a.height == b.height &&
           a.bits == b.bits;
}

// Every slot, at least `least` of them. Glyphs of one code and one image
// share their code's slot, listing all their characters: a PSF read holds a
// glyph once for each character its entry lists. A glyph without a code, of
// a code past the slots the glyphs need, or of a taken code with another
// image goes to the first free slot.
std::vector<Slot> slots_of(const BitmapFont& font, size_t least) {
    std::map<int32_t, std::vector<Slot>> by_code;  // the code's own slot first
    std::vector<Slot> homeless;
    size_t count = 0;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code < 0) {
            homeless.push_back(slot_of(glyph));
            ++count;
            continue;
        }
        std::vector<Slot>& coded = by_code[glyph.code];
        const auto shared = std::find_if(coded.begin(), coded.end(), [&](const Slot& slot) {
            return same_image(*slot.glyph, glyph);
        });
        if (shared == coded.end()) {
            coded.push_back(slot_of(glyph));
            // Counts slots, not glyphs: a glyph that shares one adds at most a character.
            ++count;
        } else if (glyph.character >= 0 &&
                   std::find(shared->characters.begin(), shared->characters.end(),
                             glyph.character) == shared->characters.end()) {
            shared->characters.push_back(glyph.character);
        }
    }
    // There is room for each slot counted, whatever its code. With glyphs only at codes 65 and
    // 1000 there are 256 slots, and code 1000 has to move.
    std::vector<Slot> slots(std::max(least, count));
    std::vector<Slot> moved;
    for (auto& [code, coded] : by_code) {
        auto rest = coded.begin();
        // Only the first image of a code gets the code's own slot. For a code past the end, rest
        // stays at the start and all its images move.
        if (static_cast<size_t>(code) < slots.size()) slots[static_cast<size_t>(code)] = *rest++;
        moved.insert(moved.end(), rest, coded.end());
    }
    moved.insert(moved.end(), homeless.begin(), homeless.end());
    // Slots are filled and never emptied, so the search goes on from where it stopped. It can't
    // run off the end, as there are at least as many slots as images to place.
    size_t free = 0;
    for (const Slot& slot : moved) {
        while (slots[free].glyph) ++free;
        slots[free] = slot;
    }
    return slots;
}

// Each glyph drawn into its cell of `width` x ascent + descent rows; ink
// outside the cell is refused, never cut.
void put_cells(std::vector<uint8_t>& bytes, const BitmapFont& font, const std::vector<Slot>& slots,
               int width) {
    const int height = font.ascent + font.descent;
    const size_t stride = static_cast<size_t>((width + 7) / 8);
    for (const Slot& slot : slots) {
        const BitmapGlyph* glyph = slot.glyph;
        std::vector<uint8_t> cell(stride * static_cast<size_t>(height), 0);
        if (glyph) {
            // Cell row 0 is the top one. With an ascent of 3, a one-row glyph at bottom 2 starts
            // at row 0, and at bottom -1 at row 3, the last row when the descent is 1.
            const int top = font.ascent - (glyph->bottom + glyph->height);
            for (int row = 0; row < glyph->height; ++row)
                for (int column = 0; column < glyph->width; ++column) {
                    const int x = glyph->left + column, y = top + row;
                    // Blank pixels skip the bounds check, so a glyph's box may reach past the cell
                    // if its ink does not.
                    if (!glyph_pixel(*glyph, column, row)) continue;
                    if (x < 0 || x >= width || y < 0 || y >= height)
                        throw FormatError("the ink of " + glyph_name(*glyph) +
                                          " reaches outside the " + std::to_string(width) + " x " +
                                          std::to_string(height) + " cell");
                    cell[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] |=
                        static_cast<uint8_t>(0x80 >> (x % 8));
                }
        }
        bytes.insert(bytes.end(), cell.begin(), cell.end());
    }
}

// The glyphs, then the Unicode table: each slot's glyph's character.
void write_psf(const ByteSink& sink, const BitmapFont& font, bool version_1) {
    const int width = common_width(font);
    const int height = font.ascent + font.descent;
    // Rounded up row by row: 12 x 4 pixels take 2 * 4 = 8 bytes, not the 6 that 48 packed bits
    // would need.
    const size_t glyph_bytes = static_cast<size_t>((width + 7) / 8 * height);
    if (width < 1 || height < 1)
        throw FormatError("its cell is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels; a PSF glyph has at least one pixel");
    if (version_1 && height > 255)
        throw FormatError("its cell is " + std::to_string(height) +
                          " rows high; PSF1 holds at most 255 (write PSF2 instead)");
    if (version_1 && width != 8)
        throw FormatError("its glyphs are " + std::to_string(width) +
                          " pixels wide; PSF1 holds only 8 (write PSF2 instead)");
    std::vector<Slot> slots = slots_of(font, 256);
    if (version_1 && slots.size() > 512)
        throw FormatError("it has " + std::to_string(slots.size()) +
                          " glyphs; PSF1 holds at most 512 (write PSF2 instead)");
    // PSF1 has just one mode bit for the count, so 300 slots are filled up with blanks to 512.
    if (version_1 && slots.size() > 256) slots.resize(512);

    std::vector<uint8_t> bytes;
    if (version_1) {
        const uint8_t mode = slots.size() > 256 ? 0x03 : 0x02;  // a table; 512 glyphs
        bytes = {0x36, 0x04, mode, static_cast<uint8_t>(height)};
    } else {
        for (const uint32_t field : {0x864ab572u, 0u, 32u, 1u, static_cast<uint32_t>(slots.size()),
                                     static_cast<uint32_t>(glyph_bytes),
                                     static_cast<uint32_t>(height), static_cast<uint32_t>(width)})
            put_little32(bytes, field);
    }
    put_cells(bytes, font, slots, width);
    // Blank slots get an entry too, a bare terminator, since entries are matched to glyphs by
    // counting. PSF1 leaves out characters above U+FFFF, which don't fit its 16 bits.
    for (const Slot& slot : slots) {
        for (const int32_t character : slot.characters) {
            if (!version_1)
                append_utf8(bytes, static_cast<uint32_t>(character));
            else if (character <= 0xFFFF)
                bytes.insert(bytes.end(), {static_cast<uint8_t>(character),
                                           static_cast<uint8_t>(character >> 8)});
        }
        // 0xFF never occurs in UTF-8, so a single byte can end a PSF2 entry.
        if (version_1)
            bytes.insert(bytes.end(), {0xFF, 0xFF});
        else
            bytes.push_back(0xFF);
    }
    sink_write_block(sink, bytes.data(), bytes.size());
}

}  // namespace

void write_psf2(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    write_psf(sink, font, false);
}

void write_psf1(const ByteSink& sink, const BitmapFont& font, const WriteOptions&) {
    write_psf(sink, font, true);
}
