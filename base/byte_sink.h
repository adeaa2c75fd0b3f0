#pragma once
// Where a writer's bytes go: a write callback and its context, so a file
// writer can be tested by collecting its bytes in memory.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ByteSink {
    void (*write)(void* context, const uint8_t* bytes, size_t count) = nullptr;
    void* context = nullptr;
};

inline void sink_write_byte(const ByteSink& sink, uint8_t byte) {
    sink.write(sink.context, &byte, 1);
}

// Nothing to write is no write: an empty image may have no bytes at all.
inline void sink_write_block(const ByteSink& sink, const uint8_t* bytes, size_t count) {
    if (count > 0) sink.write(sink.context, bytes, count);
}

// A sink that appends to bytes, which must outlive it.
ByteSink memory_sink(std::vector<uint8_t>& bytes);
