#pragma once
// The one run-time choice between the vector loops (SSE2 readback and
// copies, SSSE3 row gathers where the processor has them) and the plain loops
// they stand for. VTFONT_PLAIN_LOOPS, set to anything, asks for the plain
// loops, so that one build can show both give the same bytes.

// Whether the plain loops serve this run, asked once.
bool plain_loops_chosen();
