#pragma once
// A font file other systems made, read whole for the table of formats.

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes; a file that cannot be read, a directory or one larger
// than any bitmap font (256 MiB) is a work failure naming it.
std::vector<uint8_t> source_bytes(const std::string& file);
