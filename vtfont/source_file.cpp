#include "vtfont/source_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "vtfont/command_line.h"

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
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > static_cast<size_t>(largest_source))
            work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    }
    if (in.bad()) work_failure(file, "%s", std::strerror(errno));
    return bytes;
}
