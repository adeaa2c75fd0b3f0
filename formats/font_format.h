#pragma once
// A bitmap font format as one row of the table of formats: its names, how
// its bytes are recognised, how it is read and written, and what it holds.
// The commands, their help, the completion and the manual page take their
// lists of formats from the rows.

#include <cstdint>
#include <span>
#include <string>

#include "base/byte_sink.h"
#include "formats/bitmap_font.h"
#include "formats/companion_files.h"
#include "formats/format_error.h"

// What a reader may be told beyond the bytes: which strike of a file with
// several (-1: none named), and for formats that do not say it themselves
// (raw rows, a sheet without its text chunks) the cell and the first code.
struct ReadOptions {
    int size = -1;
    int face = -1;
    int cell_width = 0;  // 0: not given
    int cell_height = 0;
    int first_code = 0;
    CompanionReader companions = {};  // files beside the main one (BMFont's pages)
};

// What a writer may be told beyond the font: the output's name as given
// (the table's write_font wraps the writer in the compression its ending
// names), for formats that name things after it or write files beside it.
struct WriteOptions {
    std::string out_name;
    // A VTB font's codes: 96 (32..127) or 256; 0: 256 where a glyph's code
    // lies outside 32..127.
    int glyph_set = 0;
    CompanionWriter companions = {};  // files beside the output (BMFont's pages)
};

// Whether a font's glyphs are found by their own codes or by character.
enum class FormatKeys { codes, characters };

// What a format can hold; a writer is given only what fits.
struct FormatHolds {
    int max_glyphs = 0;        // 0: any number
    int32_t max_key = 0;       // the largest code or character; 0: any
    bool fixed_pitch = false;  // one advance for every glyph only
    bool widths_8_16 = false;  // glyphs 8 or 16 pixels wide only
    bool ink_offsets = false;  // ink may lie outside the advance
    bool companions = false;   // files beside the main one too (BMFont's pages)
    FormatKeys keys = FormatKeys::characters;
};

struct FontFormat {
    const char* name;  // the --format value
    // A few words for the help, its first word the format's label in lists
    // of formats: "BDF 2.1 (X11, FontForge)", ".hex (GNU Unifont)".
    const char* description;
    const char* endings;  // space-separated, lower case: ".psf .psfu"; "" for none
    // Whether the bytes are this format's (magic or text opening); null
    // where only the ending tells.
    bool (*recognises)(std::span<const uint8_t> bytes);
    // Throws FormatError. Null: the format is not read.
    BitmapFont (*read)(std::span<const uint8_t> bytes, const ReadOptions& options);
    // Throws FormatError for a font it cannot take. Null: not written.
    void (*write)(const ByteSink& sink, const BitmapFont& font, const WriteOptions& options);
    FormatHolds holds;
};
