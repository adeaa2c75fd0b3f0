#pragma once
// Gathering the rows of a rescale window from their source rows: the plain
// loop of one byte a column, or copies, packing and byte shuffles of sixteen
// (SSSE3) or thirty-two (AVX2) columns a step where the processor has them.
// A gathered row is stored to every window row that repeats it.

#include <array>
#include <cstdint>
#include <vector>

// The loops a gather may use, each taking in the ones before it.
enum class GatherLoops {
    plain,  // one byte a column: the tests' reference
    sse,    // copies, SSE2 packing of every other column, SSSE3 shuffles of sixteen
    avx2,   // AVX2 doubling, and shuffles of thirty-two columns where the window is that wide
};

// The widest loops this processor has, asked once; plain when the plain
// loops are chosen.
GatherLoops gather_loops_available();

// Whether this processor can shuffle sixteen bytes (SSSE3), asked once.
bool row_shuffles_available();

// Sixteen window columns from start are source bytes base + control[k]. The
// three lie together, so that a row's gather reads one run of memory.
struct GatherChunk {
    alignas(16) std::array<uint8_t, 16> control;
    int start;
    int base;
};

// Thirty-two window columns from start: an AVX2 shuffle works on two
// sixteen-byte lanes, each loaded from its own base, the low lane giving the
// first sixteen columns from low_base + control[k], the high lane the next
// sixteen from high_base + control[16 + k].
struct WideChunk {
    alignas(32) std::array<uint8_t, 32> control;
    int start;
    int low_base;
    int high_base;
};

// How each row of a window is gathered, worked out once for all its rows.
struct RowGather {
    std::vector<int> columns;  // source column of each window column
    // When the columns are consecutive source columns from copy_from (as
    // at equal sizes), a window row is one copy; -1 otherwise.
    int copy_from = -1;
    // When the columns are every other source column from halve_from (as at
    // half size), the first halve_vector_columns of a window row are packed
    // sixteen a step from two loads (each no further than the row's end);
    // -1 otherwise.
    int halve_from = -1;
    int halve_vector_columns = 0;
    // When AVX2 serves and the columns take each source column twice from
    // double_from (as at double size), the first double_vector_columns of a
    // window row are made sixty-four a step from one load (no further than
    // the row's end); -1 otherwise.
    int double_from = -1;
    int double_vector_columns = 0;
    // When no other way fits and the loops may be more than the plain one,
    // a window row is gathered eight columns to a word, stored at once.
    bool words = false;
    // The window's chunks, left to right, of sixteen columns (SSSE3) or of
    // thirty-two (AVX2); both empty when the plain loop serves.
    std::vector<GatherChunk> chunks;
    std::vector<WideChunk> wide_chunks;
};

// The gather of the window columns whose source columns are columns (in
// ascending order) from rows source_width bytes long, with loops at most as
// wide as loops: a copy where the columns are consecutive, a packing of
// every other byte where they are every other column, a doubling of each byte
// where they take each column twice, and shuffles where
// every sixteen window columns come from sixteen consecutive bytes of the row.
RowGather plan_row_gather(std::vector<int> columns, int source_width, GatherLoops loops);

// Window rows first to first + count - 1 all take source row source_row:
// an enlarged row is gathered once and stored to each row that repeats it.
struct RowRun {
    int source_row, first, count;
};

// The window's rows, run by run: from source, source_width bytes a row, to
// destination, destination_width bytes a row, where destination is the
// window's left column of row 0.
void gather_window(const uint8_t* source, int source_width, uint8_t* destination,
                   int destination_width, const std::vector<RowRun>& runs, const RowGather& gather);
