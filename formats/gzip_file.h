#pragma once
// gzip-compressed fonts (.psf.gz, .bdf.gz, .pcf.gz), unpacked in memory
// through zlib before a reader sees them, and packed for the console.

#include <cstdint>
#include <span>
#include <vector>

bool looks_like_gzip(std::span<const uint8_t> bytes);

// The unpacked bytes of every member in turn. Throws FormatError for a
// damaged or cut-off stream, and for one that unpacks to more than a font
// file could sensibly hold.
std::vector<uint8_t> gunzip(std::span<const uint8_t> bytes);

// The bytes as a gzip file of one member.
std::vector<uint8_t> gzip(std::span<const uint8_t> bytes);
