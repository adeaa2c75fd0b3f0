#pragma once
// Compression as a wrapper over every format: gzip (.gz) read and written
// through zlib, compress's LZW (.Z, as X11 PCF files may be) read through
// FreeType's LZW stream, bzip2 (.bz2), xz (.xz) and zstd (.zst) recognised
// and refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/magic/format_magic.h"

// By the file name's ending: ".gz", ".Z", ".bz2", ".xz", ".zst".
Compression compression_of_name(const std::string& name);

// The name without its compression's ending.
std::string without_compression_ending(const std::string& name);

// The unpacked bytes of compressed ones, nothing for others. Throws
// FormatError for bzip2, xz and zstd, for a damaged or cut-off stream, for one that
// unpacks to more than a font file could sensibly hold and for a file
// compressed twice.
std::optional<std::vector<uint8_t>> unpacked(std::span<const uint8_t> bytes);

// The unpacked bytes of every gzip member in turn. Throws FormatError.
std::vector<uint8_t> gunzip(std::span<const uint8_t> bytes);

// The bytes as a gzip file of one member.
std::vector<uint8_t> gzip(std::span<const uint8_t> bytes);
