#pragma once
// A font file's bytes, read whole for the table of formats; or standard
// input, named "-", read whole once a run, as filter tools read it.

#include <cstdint>
#include <string>
#include <vector>

// Whether file is "-", which names standard input as a source and standard
// output as an output.
bool names_standard_stream(const std::string& file);

// Standard input's bytes, read whole at the first call of a run; a failed
// read ends them (an unreadable standard input is an empty one), and more
// than 256 MiB is a work failure naming "-".
const std::vector<uint8_t>& standard_input_bytes();

// Forgets what an earlier run of the process read from standard input.
void forget_standard_input();

// The file's bytes ("-": standard input's); a file that cannot be read, a
// directory or one larger than any bitmap font (256 MiB) is a work failure
// naming it.
std::vector<uint8_t> source_bytes(const std::string& file);
