#include "vtfont/source_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include "vtfont/command_line.h"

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
