#include "runtime/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct OutputFile {
    std::string final_name;
    std::string temporary_name;  // empty while no temporary file exists
    std::FILE* stream = nullptr;
    bool write_failed = false;
};

OutputFile output;

// The temporary file's name where a signal handler may read it: a run that is
// interrupted or terminated removes its temporary file on the way out too.
char pending_name[4096] = {};
volatile std::sig_atomic_t pending = 0;

void remember_pending(const std::string& name) {
    pending = 0;
    if (name.size() >= sizeof pending_name) return;
    std::memcpy(pending_name, name.c_str(), name.size() + 1);
    pending = 1;
}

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

void write_to_output(void*, const uint8_t* bytes, size_t count) {
    if (std::fwrite(bytes, 1, count, output.stream) != count) output.write_failed = true;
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
    if (*final_name == '\0') return false;
    struct stat existing;
    if (::stat(final_name, &existing) != 0) return true;
    return !S_ISDIR(existing.st_mode) && ::access(final_name, W_OK) == 0;
}

}  // namespace

bool output_create(const char* final_name) {
    static bool discard_registered = false;
    if (!discard_registered) discard_registered = std::atexit(output_discard) == 0;
    install_signal_cleanup();

    output_discard();
    if (!file_can_stand_at(final_name)) return false;
    std::string temporary_name = std::string(final_name) + ".XXXXXX";
    int fd = ::mkstemp(temporary_name.data());
    if (fd < 0) return false;
    output.temporary_name = temporary_name;
    remember_pending(temporary_name);
    output.final_name = final_name;
    output.write_failed = ::fchmod(fd, mode_for_new_file(final_name)) != 0;
    output.stream = ::fdopen(fd, "wb");
    if (!output.stream) {
        ::close(fd);
        output_discard();
        return false;
    }
    return true;
}

ByteSink output_sink() { return ByteSink{write_to_output, nullptr}; }

bool output_commit() {
    if (!output.stream) return false;
    bool written = !output.write_failed && std::fflush(output.stream) == 0 &&
                   ::fsync(::fileno(output.stream)) == 0;
    written = std::fclose(output.stream) == 0 && written;
    output.stream = nullptr;
    if (written && std::rename(output.temporary_name.c_str(), output.final_name.c_str()) == 0) {
        pending = 0;
        output.temporary_name.clear();
        return true;
    }
    output_discard();
    return false;
}

void output_discard() {
    if (output.stream) std::fclose(output.stream);
    output.stream = nullptr;
    pending = 0;
    if (!output.temporary_name.empty()) std::remove(output.temporary_name.c_str());
    output.temporary_name.clear();
    output.write_failed = false;
}
