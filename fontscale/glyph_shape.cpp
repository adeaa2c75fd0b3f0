#include "fontscale/glyph_shape.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// A run of one kind of pixel along a row: columns [start, end).
struct Run {
    int start = 0;
    int end = 0;
};

// The pieces of one kind of pixel, labelled run by run: the runs of every
// row, and for each run the run it is joined to (a tree whose root stands
// for the piece).
struct Pieces {
    std::vector<Run> runs;
    std::vector<size_t> row_starts;  // row r's runs: row_starts[r] .. row_starts[r + 1]
    std::vector<size_t> parent;
};

size_t root_of(Pieces& pieces, size_t run) {
    while (pieces.parent[run] != run) {
        pieces.parent[run] = pieces.parent[pieces.parent[run]];
        run = pieces.parent[run];
    }
    return pieces.parent[run];
}

// Joins the pieces of a and b; whether they were two.
bool join(Pieces& pieces, size_t a, size_t b) {
    a = root_of(pieces, a);
    b = root_of(pieces, b);
    if (a == b) return false;
    pieces.parent[std::max(a, b)] = std::min(a, b);
    return true;
}

// Joins every run of row r to the runs of row r + 1 it touches: sharing a
// column, or also a corner where diagonal. Gives how many joins merged two
// pieces.
int join_rows(Pieces& pieces, size_t r, bool diagonal) {
    const int reach = diagonal ? 1 : 0;
    size_t a = pieces.row_starts[r], b = pieces.row_starts[r + 1];
    const size_t a_end = pieces.row_starts[r + 1], b_end = pieces.row_starts[r + 2];
    int merged = 0;
    while (a < a_end && b < b_end) {
        const Run& upper = pieces.runs[a];
        const Run& lower = pieces.runs[b];
        if (upper.start < lower.end + reach && lower.start < upper.end + reach)
            merged += join(pieces, a, b) ? 1 : 0;
        // The run that ends first touches nothing further along.
        if (upper.end < lower.end)
            ++a;
        else
            ++b;
    }
    return merged;
}

void start_pieces(Pieces& pieces) {
    pieces.runs.clear();
    pieces.row_starts.assign(1, 0);
}

void end_row(Pieces& pieces) { pieces.row_starts.push_back(pieces.runs.size()); }

void link_pieces(Pieces& pieces) {
    pieces.parent.resize(pieces.runs.size());
    std::iota(pieces.parent.begin(), pieces.parent.end(), size_t{0});
}

// Adds a row's runs, next(c, inked) giving the first column after c whose
// pixel is not of c's kind (width where none is).
template <typename Ink, typename Next>
void add_row(Pieces& ink, Pieces& blank, int width, Ink inked_at, Next next) {
    for (int c = 0; c < width;) {
        const bool inked = inked_at(c);
        const int end = next(c, inked);
        (inked ? ink : blank).runs.push_back({c, end});
        c = end;
    }
    end_row(ink);
    end_row(blank);
}

// The pieces of a picture of width x height whose rows add_rows(ink,
// blank) has added.
template <typename AddRows>
GlyphShape shape_of_rows(int width, int height, AddRows add_rows) {
    // Kept from call to call: counting is done for every glyph twice.
    static thread_local Pieces ink, blank;
    static thread_local std::vector<bool> outside;
    start_pieces(ink);
    start_pieces(blank);
    add_rows(ink, blank);
    link_pieces(ink);
    link_pieces(blank);
    const auto rows = static_cast<size_t>(height);
    GlyphShape shape{static_cast<int>(ink.runs.size()), 0};
    for (size_t r = 0; r + 1 < rows; ++r) {
        shape.strokes -= join_rows(ink, r, true);
        join_rows(blank, r, false);
    }
    // The blank outside the ink: every blank run on the picture's edge
    // (the first and the last row, the first and the last column) reaches it.
    outside.assign(blank.runs.size(), false);
    for (size_t k = 0; k < blank.runs.size(); ++k) {
        const Run& run = blank.runs[k];
        const bool edge = k < blank.row_starts[1] || k >= blank.row_starts[rows - 1] ||
                          run.start == 0 || run.end == width;
        if (edge) outside[root_of(blank, k)] = true;
    }
    for (size_t k = 0; k < blank.runs.size(); ++k)
        if (blank.parent[k] == k && !outside[k]) ++shape.holes;
    return shape;
}

}  // namespace

GlyphShape glyph_shape(const InkGrid& grid) {
    const auto width = static_cast<size_t>(grid.width);
    return shape_of_rows(grid.width, grid.height, [&](Pieces& ink, Pieces& blank) {
        for (int r = 0; r < grid.height; ++r) {
            const uint8_t* row = grid.pixels.data() + static_cast<size_t>(r) * width;
            const auto inked_at = [&](int c) { return row[c] != 0; };
            add_row(ink, blank, grid.width, inked_at, [&](int c, bool inked) {
                while (c < grid.width && inked_at(c) == inked) ++c;
                return c;
            });
        }
    });
}

GlyphShape glyph_shape(const BitmapGlyph& glyph) {
    // Each row as 64-bit words, column c at bit 63 - c % 64 of word c / 64,
    // so that a run's end is found by counting leading zeros.
    static thread_local std::vector<uint64_t> words;
    const auto stride = static_cast<size_t>(glyph_row_bytes(glyph));
    words.resize((stride + 7) / 8);
    return shape_of_rows(glyph.width, glyph.height, [&](Pieces& ink, Pieces& blank) {
        for (int r = 0; r < glyph.height; ++r) {
            const uint8_t* bits = glyph.bits.data() + static_cast<size_t>(r) * stride;
            std::fill(words.begin(), words.end(), 0);
            for (size_t i = 0; i < stride; ++i)
                words[i / 8] |= uint64_t{bits[i]} << (56 - 8 * (i % 8));
            const auto inked_at = [&](int c) {
                return (words[static_cast<size_t>(c / 64)] >> (63 - c % 64) & 1) != 0;
            };
            // Bits past the width, whatever they hold, give an end past it.
            add_row(ink, blank, glyph.width, inked_at, [&](int c, bool inked) {
                while (c < glyph.width) {
                    uint64_t other =
                        words[static_cast<size_t>(c / 64)] ^ (inked ? ~uint64_t{0} : 0);
                    other &= ~uint64_t{0} >> (c % 64);
                    if (other != 0)
                        return std::min(glyph.width, c / 64 * 64 + std::countl_zero(other));
                    c = (c / 64 + 1) * 64;
                }
                return glyph.width;
            });
        }
    });
}
