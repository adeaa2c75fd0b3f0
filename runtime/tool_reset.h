#pragma once
// For tools run more than once in one process (the fuzzers) and for tests:
// everything a run leaves in the libraries, back to program start.

// Removes an uncommitted output file, switches the presenters off, frees the
// loaded fonts' blocks and clears the buffer table, the graphics state and
// the simulated PC. The presenters go first, so that resetting the PC shows
// nobody a screen.
void reset_shared_libraries();
