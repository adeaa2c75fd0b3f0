#include "vtfont/source_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "vtfont/command_line.h"

namespace {

// Far beyond any bitmap font file; what the readers are given is held whole.
constexpr off_t largest_source = off_t{256} << 20;

// What a read asks for at least once the expected size is reached.
constexpr size_t read_step = size_t{1} << 16;

// Standard input can be read once only; every reader of "-" in a run gets
// these bytes.
std::optional<std::vector<uint8_t>> standard_input;

// The descriptor's bytes to its end, read straight into their vector: no
// stream, whose start-up (the locale's facets) and buffers every run would
// pay for. `size` is the file's where it has one: room for it all at once,
// since grown by doubling a large font's bytes would take three times their
// size, and one byte more, so that the read which finds the end needs no
// more room. A failed read of standard input ends its bytes, as it did
// through the standard stream; of a file, it is a work failure.
std::vector<uint8_t> read_whole(int descriptor, const std::string& file, size_t size) {
    std::vector<uint8_t> bytes(size + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(filled + read_step);
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && descriptor != STDIN_FILENO)
            work_failure(file, "%s", std::strerror(errno ? errno : EIO));
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
        if (filled > static_cast<size_t>(largest_source))
            work_failure(file, "it is larger than 256 MiB, far more than a bitmap font");
    }
    bytes.resize(filled);
    return bytes;
}

// The file's descriptor, closed however its reading ends.
struct OpenFile {
    int descriptor;
    ~OpenFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

}  // namespace

bool names_standard_stream(const std::string& file) { return file == "-"; }

const std::vector<uint8_t>& standard_input_bytes() {
    if (!standard_input) standard_input = read_whole(STDIN_FILENO, "-", 0);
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
    const OpenFile in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.descriptor < 0) work_failure(file, "%s", std::strerror(errno));
    return read_whole(in.descriptor, file,
                      S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) : 0);
}
