#pragma once
// The one run-time choice between the vector loops (SSE2 readback and
// copies, SSSE3 and AVX2 row gathers and AVX2 readback where the processor
// has them) and the plain loops they stand for. VTFONT_PLAIN_LOOPS, set to
// anything, asks for the plain loops, so that one build can show both give
// the same bytes.

// Read from the environment once, as the program starts: the loops ask for
// it on every row, where a guarded first-call check costs a call each time.
extern const bool plain_loops;

// Whether the plain loops serve this run.
inline bool plain_loops_chosen() { return plain_loops; }

// Whether the AVX2 loops serve this run: the processor has AVX2 and the
// plain loops are not asked for. Found once, as the program starts.
extern const bool wide_loops;
inline bool wide_loops_chosen() { return wide_loops; }
