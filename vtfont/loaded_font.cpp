#include "vtfont/loaded_font.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fontlib/font.h"
#include "fontlib/font_state.h"
#include "runtime/tool_failures.h"
#include "vtfont/command_line.h"
#include "vtfont/source_bytes.h"

namespace {

// The font library opens fonts by name: standard input's bytes are given it
// as a file in memory, opened by its descriptor's name.
bool load_standard_input() {
    const std::vector<uint8_t>& bytes = standard_input_bytes();
    const int memory_file = memfd_create("standard input", MFD_CLOEXEC);
    if (memory_file < 0) work_failure("-", "%s", std::strerror(errno));
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(memory_file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : EIO;
            ::close(memory_file);
            work_failure("-", "%s", std::strerror(error));
        }
        done += static_cast<size_t>(wrote);
    }
    char name[32];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", memory_file);
    const bool loaded = font_open_file(name) != 0;
    ::close(memory_file);
    return loaded;
}

// A fresh font library, so that each file gets the first slots.
bool load(const std::string& file) {
    font_reset_state();
    if (names_standard_stream(file)) return load_standard_input();
    return font_open_file(file.c_str()) != 0;
}

}  // namespace

void load_font_or_fail(const std::string& file) {
    if (!load(file)) work_failure(file, "%s", refused_font_reason(file.c_str()).c_str());
}

bool load_font_or_warn(const std::string& file) {
    if (load(file)) return true;
    work_warning(file, "%s", refused_font_reason(file.c_str()).c_str());
    return false;
}
