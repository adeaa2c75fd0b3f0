#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_name.h"

namespace {

struct OutputFile {
    std::string final_name;
    std::string temporary_name;  // a named temporary file, empty while there is none
    int descriptor = -1;         // the open output, -1 while there is none
    bool unnamed = false;        // the open file has no name yet
    bool device = false;         // a device or pipe, written as it is
    bool replaces = false;       // a file of the final name stood there at the start
    bool in_place = false;       // the file was linked under the final name itself
    int write_error = 0;         // errno of the first failed write
};

OutputFile output;

// The bytes not written yet: small writes go out a block at a time, through
// the descriptor itself rather than a stdio stream, whose code would be
// mapped for it alone.
uint8_t waiting[4096];
size_t waiting_count = 0;

unsigned disk_waits = 0;
bool unnamed_files_allowed = true;

// The name of a temporary file where a signal handler may read it: a run that
// is interrupted or terminated removes its named temporary file on the way
// out too.
char pending_name[4096] = {};
volatile std::sig_atomic_t pending = 0;

void remember_pending(const std::string& name) {
    pending = 0;
    if (name.size() >= sizeof pending_name) return;
    std::memcpy(pending_name, name.c_str(), name.size() + 1);
    pending = 1;
}

void forget_pending() { pending = 0; }

void remove_pending_and_die(int signal_number) {
    if (pending) ::unlink(pending_name);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_signal_cleanup() {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal_number, remove_pending_and_die);
    // A write beyond the file-size limit should fail and be reported, not end
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Writes every byte, a write that an interrupt cut short continued; a
// failed write is remembered, the first one's errno reported at the commit.
void write_all(const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(output.descriptor, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (output.write_error == 0) output.write_error = written < 0 && errno ? errno : EIO;
            return;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

void write_waiting() {
    write_all(waiting, waiting_count);
    waiting_count = 0;
}

void write_to_output(void*, const uint8_t* bytes, size_t count) {
    if (waiting_count + count > sizeof waiting) write_waiting();
    if (count >= sizeof waiting) return write_all(bytes, count);
    std::memcpy(waiting + waiting_count, bytes, count);
    waiting_count += count;
}

// Closes the open output; the errno of a failed close, else 0. A device
// gets the bytes written to it so far, those of a file to be removed are
// dropped.
int close_output() {
    if (output.device) write_waiting();
    waiting_count = 0;
    const int error = ::close(output.descriptor) == 0 ? 0 : errno;
    output.descriptor = -1;
    return error;
}

// Something that is no regular file and no directory: a device, a pipe, a
// socket. It is written as it is.
bool names_device(const char* name) {
    struct stat existing;
    return ::stat(name, &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode);
}

// mkstemp makes the file readable by its owner only; give it the mode the
// file it replaces had, or the mode a plain creation would have given.
mode_t mode_for_new_file(const char* final_name) {
    struct stat existing;
    if (::stat(final_name, &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What a plain creation would refuse, so that the run stops before its work
// rather than at the commit: no name, a directory, or an existing file the
// user may not write (this replaces it, where writing into it would fail).
bool file_can_stand_at(const char* final_name) {
    if (*final_name == '\0') {
        errno = ENOENT;
        return false;
    }
    struct stat existing;
    if (::stat(final_name, &existing) != 0) return true;
    if (S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::access(final_name, W_OK) == 0;
}

// Waits for the disk to hold what was written to fd.
bool wait_for_disk(int fd) {
    ++disk_waits;
    return ::fsync(fd) == 0;
}

// After the rename the directory entry itself must be on disk before the old
// file is gone for good.
void sync_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    wait_for_disk(fd);
    ::close(fd);
}

std::string directory_of(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// A temporary name beside the output: its name and the suffix, or, where
// that would pass the file system's limit on a name, a short name of ours
// in the same directory, so that any name the output may have works.
std::string temporary_name_for(const std::string& final_name, const std::string& suffix) {
    const std::string directory = directory_of(final_name);
    const size_t slash = final_name.rfind('/');
    const size_t length = final_name.size() - (slash == std::string::npos ? 0 : slash + 1);
    const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    if (length + suffix.size() <= static_cast<size_t>(limit > 0 ? limit : NAME_MAX))
        return final_name + suffix;
    return directory + "/.vtfont" + suffix;
}

// Where the symbolic link at path leads, as a path; empty when path is no link.
std::string link_target(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return "";
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return "";
    target.resize(static_cast<size_t>(length));
    if (target.front() == '/' || path.find('/') == std::string::npos) return target;
    return directory_of(path) + "/" + target;
}

// Where a symbolic link at the output's name leads, link after link, as a
// shell's redirection writes through it: the file there is replaced, and
// the link stays. Anything else is the name itself.
std::string written_through_links(const std::string& name) {
    std::string path = name;
    for (int hop = 0; hop < 40; ++hop) {
        const std::string next = link_target(path);
        if (next.empty()) return path;
        path = next;
    }
    return path;
}

// The process's descriptor that a name leads to, link by link (/dev/stdout,
// /dev/fd/3, /proc/self/fd/3), as a shell's redirection takes it; -1 for any
// other name. Its file is written through the descriptor, whatever it is: a
// file the shell opened for the run is no file of the tool's to replace.
int descriptor_named(const std::string& name) {
    const std::string own_descriptors = "/proc/" + std::to_string(::getpid()) + "/fd";
    std::string path = name;
    for (int hop = 0; hop < 40; ++hop) {
        char* directory = ::realpath(directory_of(path).c_str(), nullptr);
        const bool among_own = directory && own_descriptors == directory;
        std::free(directory);
        if (among_own) {
            const std::string number = path.substr(path.rfind('/') + 1);
            char* end = nullptr;
            const long descriptor = std::strtol(number.c_str(), &end, 10);
            const bool whole = !number.empty() && *end == '\0' && descriptor <= INT_MAX;
            return whole ? static_cast<int>(descriptor) : -1;
        }
        const std::string next = link_target(path);
        if (next.empty()) return -1;
        path = next;
    }
    return -1;
}

// A file without a name in the output's directory; -1 where the file system
// has no such files.
int open_unnamed(const std::string& final_name) {
    if (!unnamed_files_allowed) return -1;
    return ::open(directory_of(final_name).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives the unnamed file the name; false where that fails (EEXIST where a
// file stands there).
bool link_unnamed_file(const std::string& name) {
    char proc_path[64];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", output.descriptor);
    return ::linkat(AT_FDCWD, proc_path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A new output, where still nothing stands under its name, is linked under
// that name at once: one step, with no temporary name to rename (the name
// is removed again should the commit fail after it).
bool link_in_place() {
    remember_pending(output.final_name);
    if (!link_unnamed_file(output.final_name)) {
        forget_pending();
        return false;
    }
    output.temporary_name = output.final_name;
    output.unnamed = false;
    output.in_place = true;
    return true;
}

// The unnamed file gets a temporary name beside the output first, so that
// the rename below replaces an existing file in one step.
bool name_unnamed_file() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%ld-%d", static_cast<long>(::getpid()), attempt);
        const std::string name = temporary_name_for(output.final_name, suffix);
        remember_pending(name);
        if (link_unnamed_file(name)) {
            output.temporary_name = name;
            output.unnamed = false;
            return true;
        }
        forget_pending();
        if (errno != EEXIST) return false;
    }
    return false;
}

// fd, written as it is: a device, a pipe, or a descriptor of the process.
bool write_directly(int fd, const char* final_name) {
    if (fd < 0) return false;
    output.descriptor = fd;
    output.final_name = final_name;
    output.device = true;
    return true;
}

}  // namespace

std::string output_name_for(const char* given) {
    struct stat existing;
    const bool names_other_than_a_file =
        ::stat(given, &existing) == 0 && !S_ISREG(existing.st_mode);
    if (names_other_than_a_file || descriptor_named(given) >= 0) return given;
    return upper_cased_file_name(given);
}

bool output_create(const char* final_name) {
    static bool discard_registered = false;
    if (!discard_registered) discard_registered = std::atexit(output_discard) == 0;
    install_signal_cleanup();

    output_discard();
    if (const int descriptor = descriptor_named(final_name); descriptor >= 0) {
        // The tool's lines so far come before the bytes where both go to
        // the same place.
        std::fflush(stdout);
        return write_directly(::fcntl(descriptor, F_DUPFD_CLOEXEC, 0), final_name);
    }
    if (names_device(final_name))
        return write_directly(::open(final_name, O_WRONLY | O_CLOEXEC), final_name);
    if (!file_can_stand_at(final_name)) return false;
    output.final_name = written_through_links(final_name);
    struct stat existing;
    output.replaces = ::stat(output.final_name.c_str(), &existing) == 0;
    int fd = open_unnamed(output.final_name);
    if (fd >= 0) {
        output.unnamed = true;
    } else {
        std::string temporary_name = temporary_name_for(output.final_name, ".XXXXXX");
        fd = ::mkstemp(temporary_name.data());
        if (fd < 0) return false;
        output.temporary_name = temporary_name;
        remember_pending(temporary_name);
    }
    if (::fchmod(fd, mode_for_new_file(output.final_name.c_str())) != 0) output.write_error = errno;
    output.descriptor = fd;
    return true;
}

ByteSink output_sink() { return ByteSink{write_to_output, nullptr}; }

bool output_commit() {
    if (output.descriptor < 0) return false;
    write_waiting();
    int error = output.write_error;
    // Replacing a file waits for the disk, so that a crash leaves the old
    // file or the new one, never neither; a new file of a run that the input
    // can make again need not wait, and a device has no disk.
    if (error == 0 && output.replaces && !wait_for_disk(output.descriptor)) error = errno;
    if (error == 0 && output.unnamed && !output.replaces) link_in_place();
    if (error == 0 && output.unnamed && !name_unnamed_file()) error = errno;
    if (const int closing = close_output(); closing != 0 && error == 0) error = closing;
    if (error == 0 && !output.device && !output.in_place &&
        std::rename(output.temporary_name.c_str(), output.final_name.c_str()) != 0)
        error = errno;
    if (error == 0) {
        forget_pending();
        if (output.replaces) sync_directory(directory_of(output.final_name));
        output = OutputFile{};
        return true;
    }
    output_discard();
    errno = error;
    return false;
}

void output_discard() {
    if (output.descriptor >= 0) close_output();
    forget_pending();
    if (!output.temporary_name.empty()) std::remove(output.temporary_name.c_str());
    output = OutputFile{};
}

void output_allow_unnamed_files(bool allowed) { unnamed_files_allowed = allowed; }

unsigned output_disk_waits() { return disk_waits; }
