#include "fontscale/scale_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "fontscale/glyph_shape.h"

namespace {

// For each source index first .. first + count - 1, of the output indices
// that stand for it the one whose centre lies nearest to where the factor
// puts its centre (the first of two as near); -1 for none.
// The answer holds until the next call, which reuses its memory.
const std::vector<int>& nearest_outputs(const AxisSources& axis, int first, int count,
                                        Ratio ratio) {
    static thread_local std::vector<int> nearest;
    nearest.assign(static_cast<size_t>(std::max(count, 0)), -1);
    int* const outputs = nearest.data();
    // The sources ascend: the outputs of one source come one after another,
    // so one distance, the nearest's so far, is all a source needs kept. A
    // negative output counts as none found yet, as it always has: the
    // report's figures stay as they were.
    int64_t best = 0;
    for (size_t i = 0; i < axis.sources.size(); ++i) {
        const int s = axis.sources[i];
        if (s < first || s >= first + count) continue;
        const int out = axis.first + static_cast<int>(i);
        const int64_t distance =
            std::llabs((2 * int64_t{out} + 1) * ratio.q - (2 * int64_t{s} + 1) * ratio.p);
        int& nearest_out = outputs[s - first];
        if (nearest_out < 0 || distance < best) {
            nearest_out = out;
            best = distance;
        }
    }
    return nearest;
}

// A grid's pixels as lines of one axis: pixel i of line l (line and i
// counted on the frame) at pixels[(l - first_line) * line_step + (i - first)
// * step], rows read along, columns across.
struct Lines {
    const uint8_t* pixels = nullptr;
    int first_line = 0;
    int lines = 0;
    int first = 0;
    int length = 0;
    size_t line_step = 0;
    size_t step = 0;
};

Lines lines_of(const InkGrid& grid, bool rows) {
    const auto width = static_cast<size_t>(grid.width);
    if (rows)
        return {grid.pixels.data(), grid.bottom, grid.height, grid.left, grid.width, width, 1};
    return {grid.pixels.data(), grid.left, grid.width, grid.bottom, grid.height, 1, width};
}

// A line: its first pixel and the step to the next one; null for a line
// outside the grid.
struct Line {
    const uint8_t* first = nullptr;
    size_t step = 0;
    bool operator[](int i) const { return first[static_cast<size_t>(i) * step] != 0; }
};

Line line_at(const Lines& lines, int line) {
    const int at = line - lines.first_line;
    if (at < 0 || at >= lines.lines) return {};
    return {lines.pixels + static_cast<size_t>(at) * lines.line_step, lines.step};
}

// Whether line (null: none) holds exactly the run [start, end) of the
// offsets 0 .. length - 1: ink on it, none just before or after it.
bool repeats_run(const Line& line, int start, int end, int length) {
    if (!line.first || (start > 0 && line[start - 1]) || (end < length && line[end])) return false;
    for (int i = start; i < end; ++i)
        if (!line[i]) return false;
    return true;
}

// The length of the output run of ink, along one output line, that holds
// the first inked output pixel standing for the source run [start, end).
int output_run(const AxisSources& along, int start, int end, const Lines& output,
               const Line& line) {
    if (!line.first) return 0;
    // The sources ascend: those of the run lie together, from the first at
    // or after its start.
    const auto first = std::lower_bound(along.sources.begin(), along.sources.end(), start);
    const int count = static_cast<int>(along.sources.size());
    for (auto i = static_cast<int>(first - along.sources.begin());
         i < count && along.sources[static_cast<size_t>(i)] < end; ++i) {
        const int at = along.first + i - output.first;  // on the output line
        if (at < 0 || at >= output.length || !line[at]) continue;
        int low = at, high = at;
        while (low > 0 && line[low - 1]) --low;
        while (high + 1 < output.length && line[high + 1]) ++high;
        return high - low + 1;
    }
    return 0;
}

void add_stem(StemTally& tally, int width, int output_width) {
    const auto w = static_cast<size_t>(width), o = static_cast<size_t>(output_width);
    if (w < tally.widths.size() && o < tally.widths[w].size()) {
        ++tally.widths[w][o];
        return;
    }
    if (tally.widths.size() <= w) tally.widths.resize(w + 1);
    std::vector<int>& outputs = tally.widths[w];
    if (outputs.size() <= o) outputs.resize(o + 1);
    ++outputs[o];
}

// Every stem across one axis (a run of ink along a line that a neighbouring
// line repeats: a stroke, not the slice of a curve or a diagonal), measured
// in the output.
void tally_stems(StemTally& tally, const InkGrid& source, const ScaledGrid& scaled, bool rows,
                 Ratio ratio) {
    const Lines in = lines_of(source, rows);
    const Lines out = lines_of(scaled.grid, rows);
    const AxisSources& across = rows ? scaled.rows : scaled.columns;
    const AxisSources& along = rows ? scaled.columns : scaled.rows;
    const std::vector<int>& out_lines = nearest_outputs(across, in.first_line, in.lines, ratio);
    for (int line = 0; line < in.lines; ++line) {
        const int out_line = out_lines[static_cast<size_t>(line)];
        if (out_line < 0) continue;
        const int s = in.first_line + line;
        const Line ink = line_at(in, s);
        const Line before = line_at(in, s - 1);
        const Line after = line_at(in, s + 1);
        const Line output_line = line_at(out, out_line);
        for (int i = 0; i < in.length;) {
            if (!ink[i]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < in.length && ink[end]) ++end;
            if (repeats_run(before, i, end, in.length) || repeats_run(after, i, end, in.length))
                add_stem(tally, end - i,
                         output_run(along, in.first + i, in.first + end, out, output_line));
            i = end;
        }
    }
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
    tally_stems(report.column_stems, source, scaled, true, factor.y);
    tally_stems(report.row_stems, source, scaled, false, factor.x);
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
