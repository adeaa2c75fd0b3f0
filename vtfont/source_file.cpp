#include "vtfont/source_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "base/code_text.h"
#include "fontscale/font_scale.h"
#include "formats/compression.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"

namespace {

// Far beyond any bitmap font file; what the readers are given is held whole.
constexpr off_t largest_source = off_t{256} << 20;

// Standard input can be read once only; every reader of "-" in a run gets
// these bytes.
std::optional<std::vector<uint8_t>> standard_input;

// `size` is the file's where it has one: room for it all at once, since
// grown by doubling a large font's bytes would take three times their size.
std::vector<uint8_t> read_whole(std::istream& in, const std::string& file, size_t size) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > static_cast<size_t>(largest_source))
            work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    }
    if (in.bad()) work_failure(file, "%s", std::strerror(errno ? errno : EIO));
    return bytes;
}

}  // namespace

bool names_standard_stream(const std::string& file) { return file == "-"; }

const std::vector<uint8_t>& standard_input_bytes() {
    if (!standard_input) {
        errno = 0;
        standard_input = read_whole(std::cin, "-", 0);
        std::cin.clear();
    }
    return *standard_input;
}

void forget_standard_input() { standard_input.reset(); }

std::vector<uint8_t> source_bytes(const std::string& file) {
    if (names_standard_stream(file)) return standard_input_bytes();
    struct stat status;
    if (stat(file.c_str(), &status) != 0) work_failure(file, "%s", std::strerror(errno));
    if (S_ISDIR(status.st_mode)) work_failure(file, "%s", std::strerror(EISDIR));
    if (S_ISREG(status.st_mode) && status.st_size > largest_source)
        work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    std::ifstream in(file, std::ios::binary);
    if (!in) work_failure(file, "%s", std::strerror(errno));
    return read_whole(in, file, S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0);
}

bool library_font(const std::string& file) {
    // Standard input has no ending: its bytes tell.
    if (names_standard_stream(file)) return for_the_font_library(file);
    return format_of_name(file) == &vtb_format();
}

BitmapFont source_font(const std::string& file, const FontFormat* format,
                       const ReadOptions& options) {
    if (!format && library_font(file)) {
        load_font_or_fail(file);
        return current_vtb_font();
    }
    try {
        std::vector<uint8_t> bytes = source_bytes(file);
        // Unpacked here, so that the format is told by the font's own bytes.
        if (std::optional<std::vector<uint8_t>> inner = unpacked(bytes)) bytes = std::move(*inner);
        const std::string name = without_compression_ending(file);
        BitmapFont font = read_font(bytes, name, format, options);
        warn_of_unreadable_glyphs(file, font);
        if ((format ? format : format_of(bytes, name)) == format_named("psf"))
            baseline_from_letter_a(font);
        return font;
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
}

void warn_of_unreadable_glyphs(const std::string& file, const BitmapFont& font) {
    const size_t count = font.unreadable_codes.size();
    if (count == 0) return;
    std::string codes;
    for (const int32_t code : font.unreadable_codes) {
        codes += ' ';
        codes += code_text(code);
    }
    work_warning(file, "warning: %zu %s left out, %s bits past the end of the face:%s", count,
                 count == 1 ? "glyph is" : "glyphs are", count == 1 ? "its" : "their",
                 codes.c_str());
}
