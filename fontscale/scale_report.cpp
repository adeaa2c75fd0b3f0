#include "fontscale/scale_report.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "fontscale/glyph_shape.h"

namespace {

// A grid's lines of one axis as bit masks, rows read along, columns across:
// bit i of line l is the pixel first + i of the line first_line + l (both
// on the frame). A line takes words 64-bit words, its bits past length 0;
// a blank line lies before the first and after the last, so that every
// line has two neighbours.
struct LineMasks {
    int first_line = 0;
    int lines = 0;
    int first = 0;
    int length = 0;
    size_t words = 0;
    std::vector<uint64_t> bits;
    const uint64_t* line(int l) const { return bits.data() + static_cast<size_t>(l + 1) * words; }
};

size_t words_for(int bits) { return (static_cast<size_t>(bits) + 63) / 64; }

void shape_masks(LineMasks& masks, int first_line, int lines, int first, int length) {
    masks.first_line = first_line;
    masks.lines = lines;
    masks.first = first;
    masks.length = length;
    masks.words = words_for(length);
    masks.bits.assign(static_cast<size_t>(lines + 2) * masks.words, 0);
}

// Eight pixels of the grid from index at, pixel k in byte k; those past
// the grid's last pixel 0.
uint64_t eight_pixels_at(const std::vector<uint8_t>& pixels, size_t at) {
    const uint8_t* const from = pixels.data() + at;
    if (const size_t left = pixels.size() - at; left < 8) {
        uint8_t last[8] = {};
        std::memcpy(last, from, left);
        return pixel_word(last);
    }
    return pixel_word(from);
}

// Eight pixels of 0 or 1, pixel k in byte k, as bit k: one multiplication
// moves each byte's bit into the top byte, the partial products lying apart
// so that none carries.
uint64_t pixel_bits(uint64_t pixels) { return pixels * 0x0102040810204080 >> 56; }

// For each source offset on a line, 0 .. length, the first output along
// the line whose source is not before it, as an offset on the output line
// kept to the line: a source run's outputs on it lie from its start's to
// its end's. Kept with what it was made from, as glyphs of one box share
// it.
struct FirstOutputs {
    int source_first = 0, source_length = -1, output_first = 0, output_length = 0;
    AxisSources along;
    std::vector<int> offsets;
};

const int* first_outputs(FirstOutputs& table, int source_first, int source_length, int output_first,
                         int output_length, const AxisSources& along) {
    if (table.source_first == source_first && table.source_length == source_length &&
        table.output_first == output_first && table.output_length == output_length &&
        table.along.first == along.first && table.along.sources == along.sources)
        return table.offsets.data();
    table.source_first = source_first;
    table.source_length = source_length;
    table.output_first = output_first;
    table.output_length = output_length;
    table.along.first = along.first;
    table.along.sources.assign(along.sources.begin(), along.sources.end());
    table.offsets.resize(static_cast<size_t>(source_length) + 1);
    const int* const sources = along.sources.data();
    const int count = static_cast<int>(along.sources.size());
    const int shift = along.first - output_first;
    for (int i = 0, k = 0; i <= source_length; ++i) {
        while (k < count && sources[k] < source_first + i) ++k;
        table.offsets[static_cast<size_t>(i)] = std::clamp(k + shift, 0, output_length);
    }
    return table.offsets.data();
}

// What the tally works in, kept from glyph to glyph so that its memory is
// reused: the source's lines along both axes, and each axis's table of
// first outputs.
struct TallyMemory {
    LineMasks source_rows, source_columns;
    FirstOutputs along_rows, along_columns;
};

TallyMemory& tally_memory() {
    static thread_local TallyMemory memory;
    return memory;
}

// The grid's rows and columns as masks, eight rows and eight columns at a
// time: eight pixels of a row read as one word make eight bits of the row,
// and eight rows' words, each shifted by its place among them, laid over
// each other make a byte of each of the eight columns.
void fill_masks(const InkGrid& grid, LineMasks& rows, LineMasks& columns) {
    shape_masks(rows, grid.bottom, grid.height, grid.left, grid.width);
    shape_masks(columns, grid.left, grid.width, grid.bottom, grid.height);
    const auto width = static_cast<size_t>(grid.width);
    const auto height = static_cast<size_t>(grid.height);
    const size_t row_words = rows.words, column_words = columns.words;
    uint64_t* const row_bits = rows.bits.data() + row_words;
    uint64_t* const column_bits = columns.bits.data() + column_words;
    for (size_t r = 0; r < height; r += 8) {
        const size_t rows_here = std::min<size_t>(8, height - r);
        for (size_t x = 0; x < width; x += 8) {
            const size_t count = std::min<size_t>(8, width - x);  // the rest is the next row's
            const uint64_t kept = (uint64_t{1} << count) - 1;
            uint64_t block = 0;  // pixel of row r + j, column x + k at bit 8k + j
            for (size_t j = 0; j < rows_here; ++j) {
                const uint64_t pixels = eight_pixels_at(grid.pixels, (r + j) * width + x);
                row_bits[(r + j) * row_words + x / 64] |= (pixel_bits(pixels) & kept) << (x % 64);
                block |= pixels << j;
            }
            for (size_t k = 0; k < count; ++k)
                column_bits[(x + k) * column_words + r / 64] |= (block >> (8 * k) & 0xff)
                                                                << (r % 64);
        }
    }
}

// The steps of lines of any number of words.

// The first inked pixel at or after from, or words x 64 for none.
int next_ink(const uint64_t* line, int from, size_t words) {
    auto w = static_cast<size_t>(from) / 64;
    if (w >= words) return static_cast<int>(64 * words);
    for (uint64_t ink = line[w] & (~uint64_t{0} << (from % 64));; ink = line[w]) {
        if (ink != 0) return static_cast<int>(64 * w) + std::countr_zero(ink);
        if (++w == words) return static_cast<int>(64 * words);
    }
}

// The first blank pixel at or after from (under words x 64): at most the
// line's length, as the bits past it are blank.
int next_blank(const uint64_t* line, int from, size_t words) {
    auto w = static_cast<size_t>(from) / 64;
    for (uint64_t blank = ~line[w] & (~uint64_t{0} << (from % 64));; blank = ~line[w]) {
        if (blank != 0) return static_cast<int>(64 * w) + std::countr_zero(blank);
        if (++w == words) return static_cast<int>(64 * words);
    }
}

// Whether line holds exactly the run [start, end): ink on it, none just
// before or after it.
bool repeats_run(const uint64_t* line, int start, int end, size_t words) {
    if (start > 0 && (line[(start - 1) / 64] >> ((start - 1) % 64) & 1) != 0) return false;
    return next_blank(line, start, words) == end;
}

// The output grid's lines of one axis, read from its pixels as the tally
// wants only a few of them: pixel i of line l (both counted from the
// grid's corner) at pixels[l * line_step + i * step].
struct OutputLines {
    const uint8_t* pixels = nullptr;
    int first_line = 0;
    int lines = 0;
    int first = 0;
    int length = 0;
    size_t line_step = 0;
    size_t step = 0;
};

OutputLines output_lines(const InkGrid& grid, bool rows) {
    const auto width = static_cast<size_t>(grid.width);
    if (rows)
        return {grid.pixels.data(), grid.bottom, grid.height, grid.left, grid.width, width, 1};
    return {grid.pixels.data(), grid.left, grid.width, grid.bottom, grid.height, 1, width};
}

// The output line out_line (on the frame) as its first pixel; null for a
// line off the grid.
const uint8_t* output_line(const OutputLines& out, int out_line) {
    const int l = out_line - out.first_line;
    if (l < 0 || l >= out.lines) return nullptr;
    return out.pixels + static_cast<size_t>(l) * out.line_step;
}

// The length of the run of ink, along the output line (null: none), that
// holds the first inked of its pixels from .. to - 1 (offsets on the line,
// those that stand for one source run).
inline __attribute__((always_inline)) int output_run(const OutputLines& out, const uint8_t* line,
                                                     int from, int to) {
    if (!line) return 0;
    const size_t step = out.step;
    const auto inked = [&](int i) { return line[static_cast<size_t>(i) * step] != 0; };
    for (int at = from; at < to; ++at) {
        if (!inked(at)) continue;
        int low = at, high = at + 1;
        while (low > 0 && inked(low - 1)) --low;
        while (high < out.length && inked(high)) ++high;
        return high - low;
    }
    return 0;
}

// The output line that stands for the source line s, of those whose centre
// lies nearest to where the factor puts its centre (the first of two as
// near); -1 for none. A negative output counts as none found yet, as it
// always has: the report's figures stay as they were. The sources ascend:
// at is the first output whose source is not below s, moved past those of
// s.
inline __attribute__((always_inline)) int nearest_output(const AxisSources& axis, size_t& at, int s,
                                                         Ratio ratio) {
    const int* const sources = axis.sources.data();
    const size_t count = axis.sources.size();
    while (at < count && sources[at] < s) ++at;
    const size_t low = at;
    while (at < count && sources[at] == s) ++at;
    if (low == at) return -1;
    // Output o's centre lies |(2o + 1) q - (2s + 1) p| / 2q from s's: the
    // nearest o of all, the first of two, is ceil(((2s + 1) p - 2q) / 2q);
    // the distance grows away from it, so that of the outputs of s the
    // nearest is the one closest to it.
    const int64_t nearest = ceil_div((2 * int64_t{s} + 1) * ratio.p - 2 * ratio.q, 2 * ratio.q);
    const int64_t first = std::max<int64_t>(axis.first + static_cast<int64_t>(low), 0);
    const int64_t last = axis.first + static_cast<int64_t>(at) - 1;
    if (first > last) return -1;
    return static_cast<int>(std::clamp(nearest, first, last));
}

// add_stem's rare case: a width the tally has not held yet, kept out of
// the tally's loops.
__attribute__((noinline)) void add_new_stem(StemTally& tally, size_t width, size_t output_width) {
    if (tally.widths.size() <= width) tally.widths.resize(width + 1);
    std::vector<int>& outputs = tally.widths[width];
    if (outputs.size() <= output_width) outputs.resize(output_width + 1);
    ++outputs[output_width];
}

inline __attribute__((always_inline)) void add_stem(StemTally& tally, int width, int output_width) {
    const auto w = static_cast<size_t>(width), o = static_cast<size_t>(output_width);
    if (w < tally.widths.size() && o < tally.widths[w].size()) [[likely]]
        ++tally.widths[w][o];
    else
        add_new_stem(tally, w, o);
}

// Stems are runs of ink along a line that a neighbouring line repeats (a
// stroke, not the slice of a curve or a diagonal), each measured on the
// output line nearest to its own: the output run that holds the first
// inked of the output pixels standing for it. The output line is looked for
// at a line's first stem: a line without one needs none.

// The stems of source lines of one word each: each run cut off the line by
// one carry and held to its neighbours, one pixel past it on either side,
// by one compare.
void tally_short_lines(StemTally& tally, const LineMasks& in, const OutputLines& out,
                       const AxisSources& across, Ratio ratio, const int* firsts) {
    size_t at = 0;
    const uint64_t* lines = in.line(0);
    for (int l = 0; l < in.lines; ++l) {
        const uint64_t ink = lines[l];
        const uint64_t before = lines[l - 1], after = lines[l + 1];
        // A run that a neighbour repeats shares its ink.
        if ((ink & (before | after)) == 0) continue;
        int out_line = -1;
        const uint8_t* output = nullptr;
        for (uint64_t rest = ink; rest != 0;) {
            const uint64_t first = rest & (~rest + 1);
            const uint64_t past = rest + first;  // the carry stops just past the run
            const uint64_t run = rest & ~past;
            rest ^= run;
            const uint64_t around = run | run << 1 | run >> 1;
            if (((before ^ run) & around) != 0 && ((after ^ run) & around) != 0) continue;
            if (out_line < 0) {
                out_line = nearest_output(across, at, in.first_line + l, ratio);
                if (out_line < 0) break;
                output = output_line(out, out_line);
            }
            // countr_zero gives 64 for a run that ends the word.
            const int start = std::countr_zero(first), end = std::countr_zero(past);
            add_stem(tally, end - start, output_run(out, output, firsts[start], firsts[end]));
        }
    }
}

// The same for lines of more words, word by word.
void tally_long_lines(StemTally& tally, const LineMasks& in, const OutputLines& out,
                      const AxisSources& across, Ratio ratio, const int* firsts) {
    size_t at = 0;
    for (int l = 0; l < in.lines; ++l) {
        const uint64_t* ink = in.line(l);
        const uint64_t* before = in.line(l - 1);
        const uint64_t* after = in.line(l + 1);
        int out_line = -1;
        const uint8_t* output = nullptr;
        for (int start = next_ink(ink, 0, in.words); start < in.length;) {
            const int end = next_blank(ink, start, in.words);
            if (repeats_run(before, start, end, in.words) ||
                repeats_run(after, start, end, in.words)) {
                if (out_line < 0) {
                    out_line = nearest_output(across, at, in.first_line + l, ratio);
                    if (out_line < 0) break;
                    output = output_line(out, out_line);
                }
                add_stem(tally, end - start, output_run(out, output, firsts[start], firsts[end]));
            }
            start = next_ink(ink, end, in.words);
        }
    }
}

// Every stem across one axis: in holds the source's lines, out the
// output's, across the source line of each output line, along the source
// pixel of each output pixel along a line.
void tally_stems(StemTally& tally, const LineMasks& in, const OutputLines& out,
                 const AxisSources& across, const AxisSources& along, Ratio ratio,
                 FirstOutputs& table) {
    if (in.words == 0) return;  // no pixels, no stems
    const int* const firsts =
        first_outputs(table, in.first, in.length, out.first, out.length, along);
    if (in.words == 1)
        tally_short_lines(tally, in, out, across, ratio, firsts);
    else
        tally_long_lines(tally, in, out, across, ratio, firsts);
}

bool off_rows(const InkGrid& source, const InkGrid& scaled, const ReferenceRows& source_rows,
              const ReferenceRows& scaled_rows) {
    const auto [source_low, source_high] = ink_rows(source);
    const auto [scaled_low, scaled_high] = ink_rows(scaled);
    if (source_low == source_high) return false;
    if (source_low == 0 && scaled_low != 0) return true;
    for (const auto& [from, to] : {std::pair{source_rows.x_height, scaled_rows.x_height},
                                   std::pair{source_rows.cap_height, scaled_rows.cap_height}})
        if (from != 0 && source_high == from && scaled_high != to) return true;
    return false;
}

void append_evenness(std::string& text, const char* axis, const Evenness& even) {
    char line[160];
    std::snprintf(line, sizeof line, "uneven stems (%s): %.1f %% (%d of %d)\n", axis,
                  100.0 * even.share(), even.uneven, even.stems);
    text += line;
}

}  // namespace

Evenness evenness(const StemTally& tally) {
    Evenness even;
    for (const std::vector<int>& outputs : tally.widths) {
        int total = 0, most = 0;
        for (const int count : outputs) {
            total += count;
            most = std::max(most, count);
        }
        even.stems += total;
        even.uneven += total - most;
    }
    return even;
}

void report_glyph(ScaleReport& report, const InkGrid& source, const ScaledGrid& scaled,
                  const ScaleFactor& factor, const ReferenceRows& source_rows,
                  const ReferenceRows& scaled_rows) {
    ++report.glyphs;
    TallyMemory& memory = tally_memory();
    fill_masks(source, memory.source_rows, memory.source_columns);
    tally_stems(report.column_stems, memory.source_rows, output_lines(scaled.grid, true),
                scaled.rows, scaled.columns, factor.y, memory.along_rows);
    tally_stems(report.row_stems, memory.source_columns, output_lines(scaled.grid, false),
                scaled.columns, scaled.rows, factor.x, memory.along_columns);
    if (off_rows(source, scaled.grid, source_rows, scaled_rows)) ++report.off_rows;
}

bool cannot_beat(const ScaleReport& so_far, const ScaleReport& whole) {
    const Evenness whole_axes[] = {evenness(whole.column_stems), evenness(whole.row_stems)};
    // uneven / stems >= every axis's share of whole, in whole numbers.
    const auto at_least_whole = [&](int uneven, int stems) {
        return std::all_of(std::begin(whole_axes), std::end(whole_axes), [&](const Evenness& e) {
            return int64_t{uneven} * e.stems >= int64_t{e.uneven} * stems;
        });
    };
    const Evenness columns = evenness(so_far.column_stems);
    const Evenness rows = evenness(so_far.row_stems);
    return (whole_axes[0].stems > 0 && at_least_whole(columns.uneven, whole_axes[0].stems)) ||
           (whole_axes[1].stems > 0 && at_least_whole(rows.uneven, whole_axes[1].stems));
}

double worse_uneven_share(const ScaleReport& report) {
    return std::max(evenness(report.column_stems).share(), evenness(report.row_stems).share());
}

std::string report_text(const ScaleReport& report) {
    std::string text;
    append_evenness(text, "widths", evenness(report.column_stems));
    append_evenness(text, "heights", evenness(report.row_stems));
    char line[160];
    std::snprintf(line, sizeof line, "strokes or holes changed: %d of %d glyphs\n",
                  report.shape_changed, report.glyphs);
    text += line;
    std::snprintf(line, sizeof line, "off the baseline, x-height or cap height: %d of %d glyphs\n",
                  report.off_rows, report.glyphs);
    text += line;
    return text;
}
