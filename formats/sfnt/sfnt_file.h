#pragma once
// A whole sfnt file from its tables.

#include <cstdint>
#include <vector>

#include "formats/sfnt/sfnt_table.h"

// Version 1.0 (TrueType flavour): the table directory sorted by tag, each
// table on a 4-byte boundary with its checksum, and the checkSumAdjustment of
// the 'head' table, which must be among them, set for the whole file.
std::vector<uint8_t> sfnt_file_bytes(std::vector<SfntTable> tables);
