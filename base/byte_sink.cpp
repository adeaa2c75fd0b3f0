/*
 * Backs a sink with a vector: the sink carries only its address, and each write appends there.
 */
#include "base/byte_sink.h"

namespace {

void append_to_vector(void* context, const uint8_t* bytes, size_t count) {
    auto* vector = static_cast<std::vector<uint8_t>*>(context);
    vector->insert(vector->end(), bytes, bytes + count);
}

}  // namespace

ByteSink memory_sink(std::vector<uint8_t>& bytes) { return ByteSink{append_to_vector, &bytes}; }
