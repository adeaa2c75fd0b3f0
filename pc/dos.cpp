#include "pc/dos.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "pc/bios.h"
#include "pc/machine.h"

namespace {

// The model's memory: what is free, and the paragraphs of every block given
// out and not yet freed. It is as at power-on from the program's start.
struct DosMemory {
    uint32_t free_paragraphs = dos_power_on_paragraphs;
    std::unordered_map<void*, uint32_t> block_paragraphs;
};
DosMemory memory;

void (*break_handler)() = nullptr;

uint32_t paragraphs_for(uint32_t bytes) {
    return static_cast<uint32_t>((uint64_t{bytes} + 15) / 16);
}

}  // namespace

// Opened without waiting: a named pipe that nobody writes to would hold a
// blocking open for ever. Reads wait as usual, and such a pipe reads empty.
int dos_open(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fd;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ++pc_counters.open_files;
    return fd;
}

uint32_t dos_read(int handle, void* buffer, uint32_t count) {
    auto* out = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t got = ::read(handle, out + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<uint32_t>(got);
    }
    return done;
}

void dos_close(int handle) {
    if (::close(handle) == 0) --pc_counters.open_files;
}

void* dos_allocate(uint32_t bytes) {
    uint32_t paragraphs = paragraphs_for(bytes);
    if (paragraphs > memory.free_paragraphs) return nullptr;
    void* block = std::malloc(paragraphs == 0 ? 1 : size_t{paragraphs} * 16);
    if (!block) return nullptr;
    memory.free_paragraphs -= paragraphs;
    memory.block_paragraphs[block] = paragraphs;
    ++pc_counters.allocations;
    ++pc_counters.blocks_in_use;
    return block;
}

void dos_free(void* block) {
    auto found = memory.block_paragraphs.find(block);
    if (found == memory.block_paragraphs.end()) return;
    memory.free_paragraphs += found->second;
    memory.block_paragraphs.erase(found);
    std::free(block);
    --pc_counters.blocks_in_use;
}

uint16_t dos_largest_free_paragraphs() {
    return static_cast<uint16_t>(memory.free_paragraphs > 0xFFFF ? 0xFFFF : memory.free_paragraphs);
}

namespace {

// As ANSI.SYS does: the text page blanks on the normal attribute.
void console_clear_screen() {
    bios_clear_text_page(0x07);
    bios_set_cursor(bda_read8(bda_active_page), 0, 0);
}

}  // namespace

void dos_write_string(const char* text) {
    static constexpr std::string_view clear_screen = "\x1b[2J";
    const char* end = std::strchr(text, '$');
    std::string_view rest(text, end ? static_cast<size_t>(end - text) : std::strlen(text));
    while (!rest.empty()) {
        const size_t escape = rest.find(clear_screen);
        std::fwrite(rest.data(), 1, std::min(escape, rest.size()), stdout);
        if (escape == std::string_view::npos) break;
        console_clear_screen();
        rest.remove_prefix(escape + clear_screen.size());
    }
    std::fflush(stdout);
}

void dos_set_break_handler(void (*handler)()) { break_handler = handler; }

void dos_break() {
    if (break_handler) break_handler();
}

void pc_set_free_paragraphs(uint32_t paragraphs) { memory.free_paragraphs = paragraphs; }

// Blocks still held go back to the host, so that no order of resets can
// free one twice: a block the model no longer knows is never freed again.
void dos_reset(uint32_t free_paragraphs) {
    for (const auto& [block, paragraphs] : memory.block_paragraphs) std::free(block);
    memory = DosMemory{};
    memory.free_paragraphs = free_paragraphs;
    break_handler = nullptr;
}
