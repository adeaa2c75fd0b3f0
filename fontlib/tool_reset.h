#pragma once
// For tools run more than once in one process (the fuzzers): everything a
// run leaves in the libraries both tools use, back to program start.

// Removes an uncommitted output file, frees the loaded fonts' blocks, clears
// the graphics state and resets the simulated PC, in the one order that
// works: the font blocks go back through the PC's allocator before the PC
// forgets them.
void reset_shared_libraries();
