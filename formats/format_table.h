#pragma once
// The table of formats: one row a format, tried in turn. The commands, their
// help, their errors, the completion and the manual page take their lists
// of formats from it.

#include <cstdint>
#include <span>
#include <string>

#include "formats/font_format.h"

std::span<const FontFormat> font_formats();

// The row of a --format value, or null.
const FontFormat* format_named(const std::string& name);

// The row whose ending the file name has (any case, after a compression's
// ending), or null.
const FontFormat* format_of_name(const std::string& file);

// The row whose `recognises` takes the bytes, tried in the table's order;
// else the row of the file name's ending; else null.
const FontFormat* format_of(std::span<const uint8_t> bytes, const std::string& file);

// The row VTB fonts are written by: the library's own format, which the
// font library reads.
const FontFormat& vtb_format();

// The font in the bytes, unpacked first where compressed: by the given row
// (null: the row the bytes or the file name call for, else FreeType, which
// knows more than the table names). Throws FormatError; bytes no reader
// takes are "no font vtfont reads", with the readable formats' labels.
BitmapFont read_font(std::span<const uint8_t> bytes, const std::string& file,
                     const FontFormat* format, const ReadOptions& options);

// The font written by the row, gzip-compressed where options.out_name ends
// in ".gz". Throws FormatError.
void write_font(const FontFormat& format, const ByteSink& sink, const BitmapFont& font,
                const WriteOptions& options);

// The names of the rows that pass, "bdf, psf or hex"; or their labels, each
// its description's first word: "BDF, PSF or .hex".
enum class FormatShown { names, labels };
std::string format_list(bool (*wanted)(const FontFormat&), FormatShown shown,
                        const char* last_separator);

// The rows vtfont import reads and vtfont export writes (every writable row
// but the VTB font's own).
bool imported_format(const FontFormat& format);
bool exported_format(const FontFormat& format);
