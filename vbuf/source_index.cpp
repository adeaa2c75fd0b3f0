#include "vbuf/vbuf.h"

// The step tables' accumulator in closed form: enlarging, a destination
// index takes the source index of the last set step up to it; shrinking,
// destination index i is the source index of the i-th set step.
int vbuf_source_index(int16_t source_size, int16_t scaled_size, int16_t index) {
    if (scaled_size >= source_size) return (source_size * (index + 1) - 1) / scaled_size;
    return index * source_size / scaled_size;
}
