/*
 * Moves a font's companion files between disk and memory, and puts the finished main file out
 * after them. Reading goes through a callback whose context points to the folder name, so a format
 * reader can ask for a file by name alone. Writing goes through the runtime's one output file:
 * each file is created, filled and committed before the next is begun, and the main file comes
 * last.
 */
#include "vtfont/companion_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_name.h"
#include "formats/format_error.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/source_file.h"

namespace {

constexpr std::uintmax_t largest_companion = std::uintmax_t{256} << 20;

[[noreturn]] void refuse_companion(const std::string& name, int error) {
    throw FormatError(name + ": " + std::strerror(error));
}

// Only a file is a page: a directory or a device is refused as
// std::filesystem::file_size refuses them.
std::vector<uint8_t> read_beside(void* context, const std::string& name) {
    // The context is the pointer companions_in stored, so this cast must match the type put there.
    const std::string path = path_joined(*static_cast<const std::string*>(context), name);
    struct stat status;
    // Looked at before the open, since opening a named pipe for reading would wait for a writer.
    if (::stat(path.c_str(), &status) != 0) refuse_companion(name, errno);
    if (!S_ISREG(status.st_mode))
        refuse_companion(name, S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP);
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > largest_companion)
        throw FormatError(name + ": " + std::to_string(size) + " bytes are more than a page holds");
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) refuse_companion(name, errno);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t filled = 0;
    // Kept apart from errno, which the close below may overwrite before the failure is reported.
    int error = 0;
    // One read may bring less than asked, so this goes on until the size from stat is reached; an
    // interrupted read is tried again.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(in, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(in);
    if (error) refuse_companion(name, error);
    // A file that shrank after stat gives just the bytes read, without a tail of zeros.
    bytes.resize(filled);
    return bytes;
}

}  // namespace

CompanionReader companions_in(const std::string& folder) {
    return {read_beside, const_cast<std::string*>(&folder)};
}

bool commit_companions(const std::string& folder, const CompanionFiles& files,
                       std::string& failed) {
    for (const auto& [name, bytes] : files.files) {
        const std::string path = path_joined(folder, name);
        if (!output_create(path.c_str())) return failed = path, false;
        sink_write_block(output_sink(), bytes.data(), bytes.size());
        if (!output_commit()) return failed = path, false;
    }
    return true;
}

void commit_font_files(const std::string& out, const std::vector<uint8_t>& bytes,
                       const CompanionFiles& companions) {
    const bool to_standard_output = names_standard_stream(out);
    // Refused before anything is written.
    if (to_standard_output && !companions.files.empty())
        work_failure(out,
                     "the format writes %zu %s beside the font, which standard output has no "
                     "folder for: name an output file",
                     companions.files.size(), companions.files.size() == 1 ? "file" : "files");
    std::string failed;
    if (!commit_companions(path_folder(out), companions, failed))
        work_failure(failed, "%s", std::strerror(errno));
    // The output file writes through the descriptor a name like this leads to.
    if (!output_create(to_standard_output ? "/dev/stdout" : out.c_str()))
        work_failure(out, "%s", std::strerror(errno));
    sink_write_block(output_sink(), bytes.data(), bytes.size());
    if (!output_commit()) work_failure(out, "%s", std::strerror(errno));
}
