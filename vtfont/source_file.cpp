#include "vtfont/source_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "fontscale/font_scale.h"
#include "formats/format_table.h"
#include "formats/vtb_format.h"
#include "vtfont/command_line.h"
#include "vtfont/loaded_font.h"

namespace {

// Far beyond any bitmap font file; what the readers are given is held whole.
constexpr off_t largest_source = off_t{256} << 20;

}  // namespace

std::vector<uint8_t> source_bytes(const std::string& file) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0) work_failure(file, "%s", std::strerror(errno));
    if (S_ISDIR(status.st_mode)) work_failure(file, "%s", std::strerror(EISDIR));
    if (S_ISREG(status.st_mode) && status.st_size > largest_source)
        work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    std::ifstream in(file, std::ios::binary);
    if (!in) work_failure(file, "%s", std::strerror(errno));
    std::vector<uint8_t> bytes;
    // Room for a whole file at once: grown by doubling, a large font's
    // bytes would take three times their size in memory.
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > static_cast<size_t>(largest_source))
            work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    }
    if (in.bad()) work_failure(file, "%s", std::strerror(errno));
    return bytes;
}

BitmapFont source_font(const std::string& file, const FontFormat* format,
                       const ReadOptions& options) {
    if (!format && format_of_name(file) == &vtb_format()) {
        load_font_or_fail(file);
        return current_vtb_font();
    }
    try {
        const std::vector<uint8_t> bytes = source_bytes(file);
        BitmapFont font = read_font(bytes, file, format, options);
        if ((format ? format : format_of(bytes, file)) == format_named("psf"))
            baseline_from_letter_a(font);
        return font;
    } catch (const FormatError& error) {
        work_failure(file, "%s", error.what());
    }
}
