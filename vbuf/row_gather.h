#pragma once
// Gathering one destination row of a rescale window from its source row: the
// plain loop of one byte a column, or, where the processor has SSSE3, a
// byte shuffle of sixteen columns a step.

#include <array>
#include <cstdint>
#include <vector>

// Sixteen window columns from start are source bytes base + control[k]. The
// three lie together, so that a row's gather reads one run of memory.
struct GatherChunk {
    alignas(16) std::array<uint8_t, 16> control;
    int start;
    int base;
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
    // The window's chunks, left to right; empty when the plain loop serves.
    std::vector<GatherChunk> chunks;
};

// The gather of the window columns whose source columns are columns (in
// ascending order) from rows source_width bytes long. When fast is false it
// is the plain loop, the tests' reference; else a copy where the columns are
// consecutive, a packing of every other byte where they are every other
// column, and shuffles where the processor has them and every sixteen window
// columns come from sixteen consecutive bytes of the row.
RowGather plan_row_gather(std::vector<int> columns, int source_width, bool fast);

// Whether this processor can shuffle (SSSE3), asked once.
bool row_shuffles_available();

// Window row d from source row s.
void gather_row(const uint8_t* s, uint8_t* d, const RowGather& gather);
