#pragma once
// For tools run more than once in one process (the fuzzers) and for tests:
// everything a run leaves in the libraries, back to program start.

// Removes an uncommitted output file, switches the presenters off, frees the
// loaded fonts' blocks and clears the buffer table, the graphics state and
// the simulated PC. The presenters go first, so that resetting the PC shows
// nobody a screen.
void reset_shared_libraries();

// What of a run outlives its process, put right at its end: an uncommitted
// output file removed, the presenters switched off. A process with one run
// needs no more, since the libraries' state ends with it.
void end_shared_libraries();
