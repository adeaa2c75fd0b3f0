/*
 * Maps DOS file, memory and console services onto POSIX calls and the host allocator. Free memory
 * is only a number of paragraphs: allocation subtracts from it and records the block's size, and
 * freeing looks that size up to add it back.
 */
#include "dos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "machine.h"

namespace {

uint32_t free_paragraphs = 0;
std::unordered_map<void*, uint32_t> block_paragraphs;

// The sum is made in 64 bits because adding 15 could overflow 32. For example, 81 bytes give 96 /
// 16 = 6.
uint32_t paragraphs_for(uint32_t bytes) { return static_cast<uint32_t>((uint64_t{bytes} + 15) / 16); }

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
    // A pipe may deliver less than asked, so reading goes on until the count is met, the file ends
    // or an error occurs. Bytes already read are still reported.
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
    if (paragraphs > free_paragraphs) return nullptr;
    // A request for 0 bytes costs no paragraphs but still gets a block of its own, as nullptr
    // means refusal.
    void* block = std::malloc(paragraphs == 0 ? 1 : size_t{paragraphs} * 16);
    if (!block) return nullptr;
    // Booked only after malloc succeeds, so a failure changes neither free memory nor the
    // counters.
    free_paragraphs -= paragraphs;
    block_paragraphs[block] = paragraphs;
    ++pc_counters.allocations;
    ++pc_counters.blocks_in_use;
    return block;
}

void dos_free(void* block) {
    auto found = block_paragraphs.find(block);
    // A pointer not on record, nullptr included, is ignored.
    if (found == block_paragraphs.end()) return;
    free_paragraphs += found->second;
    block_paragraphs.erase(found);
    std::free(block);
    --pc_counters.blocks_in_use;
}

uint16_t dos_largest_free_paragraphs() {
    return static_cast<uint16_t>(free_paragraphs > 0xFFFF ? 0xFFFF : free_paragraphs);
}

// Without a "$" the text is written up to its terminating zero.
void dos_write_string(const char* text) {
    const char* end = std::strchr(text, '$');
    std::fwrite(text, 1, end ? static_cast<size_t>(end - text) : std::strlen(text), stdout);
    std::fflush(stdout);
}

void pc_set_free_paragraphs(uint32_t paragraphs) { free_paragraphs = paragraphs; }
