/*
 * Fits a font to what a target format can hold and warns about what that costs. fitting_glyphs
 * drops the glyphs the target has no place for, sorting them by reason so that each reason gives
 * one warning line, and fails the run when nothing is left. fit_cell_rows then settles the height
 * of a fixed cell, growing it or cutting the glyphs. Both identify a glyph by target_key and spell
 * lists of keys with key_ranges, so the warnings agree with the way the target files its glyphs.
 */
#include "vtfont/convert_fitting.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/code_text.h"
#include "base/grouped.h"
#include "formats/code_placement.h"
#include "formats/format_table.h"
#include "formats/gfx_format.h"
#include "formats/glyph_ink.h"
#include "formats/hex_writer.h"
#include "vtfont/command_line.h"

namespace {

// The glyphs left out for one reason, and the line that says so.
struct LeftOut {
    // Not owned: the text, a literal or a caller's buffer, must outlive this object.
    const char* reason;
    std::vector<int32_t> keys = {};
    size_t without_key = 0;
};

void warn_left_out(const std::string& file, const LeftOut& left, bool codes) {
    const size_t count = left.keys.size() + left.without_key;
    if (!count) return;
    const char* noun =
        codes ? (count == 1 ? "code" : "codes") : (count == 1 ? "character" : "characters");
    // Glyphs without a key can only be counted, so the line has no ranges to name.
    if (left.keys.empty())
        work_warning(file, "warning: %s %s left out: %s", grouped(count).c_str(),
                     count == 1 ? "glyph" : "glyphs", left.reason);
    else
        work_warning(file, "warning: %s %s left out: %s %s", grouped(count).c_str(), noun,
                     key_ranges(left.keys, codes).c_str(), left.reason);
}

// Whether the warnings name the glyphs by code: a PSF takes a font of
// characters by its characters, and the lines name them.
bool named_by_code(const BitmapFont& font, const FontFormat& target) {
    return target.holds.keys == FormatKeys::codes &&
           !(places_characters(target) && keyed_by_character(font));
}

// The glyph's box cut to the font's rows, ascent above the baseline and
// descent below it.
void keep_cell_rows(BitmapGlyph& glyph, int ascent, int descent) {
    const int top = glyph.bottom + glyph.height;
    // Rows are stored top first, so first is the number of rows above the ascent. With bottom -4,
    // height 16, ascent 10 and descent 2, top is 12, first is 2 and end is 14: 12 rows stay and
    // bottom becomes -2. The clamps leave a glyph wholly outside the cell with no rows instead of
    // a negative range.
    const int first = std::clamp(top - ascent, 0, glyph.height);
    const int end = std::clamp(top + descent, first, glyph.height);
    const size_t row_bytes = static_cast<size_t>(glyph_row_bytes(glyph));
    glyph.bits = std::vector<uint8_t>(glyph.bits.begin() + static_cast<long>(first * row_bytes),
                                      glyph.bits.begin() + static_cast<long>(end * row_bytes));
    glyph.bottom = top - end;
    glyph.height = end - first;
}

}  // namespace

// Sorts its own copy of the keys and joins neighbours into ranges, so 65, 66, 66, 67 and 97 as
// characters read "U+0041-U+0043 U+0061". No keys give an empty text.
std::string key_ranges(std::vector<int32_t> keys, bool codes) {
    std::sort(keys.begin(), keys.end());
    auto spelt = [codes](int32_t key) {
        if (codes) return code_text(key);
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(key));
        return std::string(text);
    };
    std::string text;
    int ranges = 0;
    for (size_t i = 0; i < keys.size(); ++ranges) {
        // Reached only with keys still to name, so exactly four ranges get no dots.
        if (ranges == 4) return text + " ...";
        size_t last = i;
        while (last + 1 < keys.size() && keys[last + 1] <= keys[last] + 1) ++last;
        if (!text.empty()) text += ' ';
        text += spelt(keys[i]);
        if (keys[last] != keys[i]) {
            text += '-';
            text += spelt(keys[last]);
        }
        i = last + 1;
    }
    return text;
}

// Formats are told apart by their write function, not their name, so an entry sharing one of these
// two writers counts as well. The table must hold both names, as the lookups are not checked.
bool places_characters(const FontFormat& format) {
    // Looked up once: every glyph's key asks.
    static const auto psf = format_named("psf")->write;
    static const auto psf1 = format_named("psf1")->write;
    return format.write == psf || format.write == psf1;
}

int32_t target_key(const BitmapGlyph& glyph, const FontFormat& target) {
    const bool codes = target.holds.keys == FormatKeys::codes;
    // Such a target takes a glyph by its code where it has one, else by its character. The result
    // can still be no_key when the glyph has neither.
    if (places_characters(target) && glyph.code == no_key) return glyph.character;
    return codes ? glyph.code : glyph.character;
}

// A glyph is left out for the first reason that applies, so it is counted in one warning only.
// Limits of 0 in the target's holds mean no limit.
BitmapFont fitting_glyphs(const std::string& file, BitmapFont font, const FontFormat& target) {
    const FormatHolds& holds = target.holds;
    const bool codes = holds.keys == FormatKeys::codes;
    auto key_of = [&target](const BitmapGlyph& glyph) { return target_key(glyph, target); };
    const bool by_code = named_by_code(font, target);
    LeftOut no_key_left{codes ? "for no code of their own" : "for no character"};
    // LeftOut keeps only a pointer to this buffer, so it has to live until the warnings are given.
    char above_text[64];
    std::snprintf(
        above_text, sizeof above_text, "past %s, the most %s holds",
        codes ? code_text(holds.max_key).c_str() : key_ranges({holds.max_key}, false).c_str(),
        target.name);
    LeftOut above{above_text};
    LeftOut width{"for a width other than 8 or 16"};
    LeftOut rows{"for ink past a .hex cell's 14 rows above the baseline and 2 below"};
    LeftOut beyond_count{"past the most glyphs the format holds"};
    LeftOut gfx{"past the 64 KiB of bitmaps a GFXfont reaches"};
    const bool gfx_target = target.write == format_named("gfx")->write;
    // Worked out from the whole font, so it must come before the font is moved from below.
    const int32_t gfx_last = gfx_target ? gfx_last_fitting_character(font) : no_key;

    // Kept glyphs move forward in the font's own list.
    BitmapFont fitting = std::move(font);
    // Taken before the list shrinks; the failure messages at the end count the source's glyphs.
    const size_t source_glyphs = fitting.glyphs.size();
    size_t fitted = 0;
    // fitted counts the glyphs kept so far and rises for each one, even when no move is needed. If
    // glyph 1 of three is dropped, glyph 2 moves to slot 1. For 8 or 16 wide targets, an inked
    // glyph passes the width test when either its width or its advance is 8 or 16: width 5 with
    // advance 8 stays, width 5 with advance 6 goes.
    for (size_t i = 0; i < source_glyphs; ++i) {
        BitmapGlyph& glyph = fitting.glyphs[i];
        const int32_t key = key_of(glyph);
        if (key == no_key) {
            // A blank slot without a key is the source's padding (a PSF's
            // unused slots), nothing lost.
            if (glyph_has_ink(glyph)) ++no_key_left.without_key;
        } else if (holds.max_key && key > holds.max_key)
            above.keys.push_back(key);
        else if (holds.widths_8_16 && glyph_has_ink(glyph) && glyph.width != 8 &&
                 glyph.width != 16 && glyph.advance != 8 && glyph.advance != 16)
            width.keys.push_back(key);
        else if (holds.widths_8_16 && !hex_rows_hold(glyph))
            rows.keys.push_back(key);
        else if (gfx_target && key > gfx_last)
            gfx.keys.push_back(key);
        else if (fitted++ != i)
            fitting.glyphs[fitted - 1] = std::move(glyph);
    }
    // Cuts off the tail, whose glyphs were dropped or already moved forward.
    fitting.glyphs.resize(fitted);
    // The last keys go; glyphs of one key (a PSF glyph read once for each of
    // its characters) are one glyph of the target. No more glyphs than the
    // most are no more keys.
    std::set<int32_t> keys;
    if (holds.max_glyphs && fitting.glyphs.size() > static_cast<size_t>(holds.max_glyphs))
        for (const BitmapGlyph& glyph : fitting.glyphs) keys.insert(key_of(glyph));
    // The set stays empty when there is no limit or too few glyphs to break it, and this test then
    // fails.
    if (keys.size() > static_cast<size_t>(holds.max_glyphs)) {
        // With a limit of 2 and keys 65, 66 and 70, this is 66, and each glyph keyed 70 goes.
        const int32_t last_kept = *std::next(keys.begin(), holds.max_glyphs - 1);
        std::vector<BitmapGlyph> kept;
        for (const BitmapGlyph& glyph : fitting.glyphs)
            if (key_of(glyph) <= last_kept)
                kept.push_back(glyph);
            else
                beyond_count.keys.push_back(key_of(glyph));
        fitting.glyphs = std::move(kept);
    }
    for (const LeftOut* left : {&no_key_left, &above, &width, &rows, &beyond_count, &gfx})
        warn_left_out(file, *left, by_code);

    // These glyphs stay in the font; they are only reported.
    std::vector<int32_t> empty;
    for (const BitmapGlyph& glyph : fitting.glyphs)
        if (glyph.advance == 0 && !glyph_has_ink(glyph)) empty.push_back(key_of(glyph));
    if (!empty.empty())
        work_warning(file, "warning: %s %s neither advance nor ink: %s",
                     grouped(empty.size()).c_str(), empty.size() == 1 ? "glyph has" : "glyphs have",
                     key_ranges(empty, by_code).c_str());
    // Comes after the warnings, so the reasons are already told when the run fails.
    if (fitting.glyphs.empty() && source_glyphs == 1)
        work_failure(file, "the font's one glyph does not fit a %s font", target.name);
    if (fitting.glyphs.empty())
        work_failure(file, "none of the font's %s glyphs fits a %s font",
                     grouped(source_glyphs).c_str(), target.name);
    return fitting;
}

void fit_cell_rows(const std::string& file, BitmapFont& font, const FontFormat& target, bool clip) {
    if (!target.holds.fixed_pitch) return;
    std::vector<int32_t> keys;
    // Start from the font's own values, so the cell can grow but not shrink: at 12 and 4, a glyph
    // reaching 14 above and 3 below gives 14 and 4, from 16 rows to 18.
    int ascent = font.ascent, descent = font.descent;
    for (const BitmapGlyph& glyph : font.glyphs) {
        const InkReach ink = ink_reach(glyph);
        if (!ink.any || (ink.above <= font.ascent && ink.below <= font.descent)) continue;
        keys.push_back(target_key(glyph, target));
        ascent = std::max(ascent, ink.above);
        descent = std::max(descent, ink.below);
    }
    if (keys.empty()) return;
    const std::string named = key_ranges(keys, named_by_code(font, target));
    const char* have = keys.size() == 1 ? "glyph has" : "glyphs have";
    const int before = font.ascent + font.descent;
    if (clip) {
        // Cuts each glyph, not just the named ones; the others have no ink outside and lose blank
        // rows at most. The font's ascent and descent stay as they were.
        for (BitmapGlyph& glyph : font.glyphs) keep_cell_rows(glyph, font.ascent, font.descent);
        work_warning(file,
                     "warning: %s %s ink outside the cell's %d rows, cut at them (--clip): %s",
                     grouped(keys.size()).c_str(), have, before, named.c_str());
        return;
    }
    // Growing changes the font's measures alone, as bitmaps are placed from the baseline.
    font.ascent = ascent;
    font.descent = descent;
    work_warning(file,
                 "warning: %s %s ink above the font's ascent or below its descent, every cell "
                 "grown from %d to %d rows to hold it (or cut it with --clip): %s",
                 grouped(keys.size()).c_str(), have, before, ascent + descent, named.c_str());
}
