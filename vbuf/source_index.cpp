#include <array>
#include <cstddef>
#include <numeric>
#include <vector>

#include "vbuf/vbuf.h"

// Read off a scaled strip of the source indices, so that it agrees with the
// rescaler by construction.
int vbuf_source_index(int16_t source_size, int16_t scaled_size, int16_t index) {
    std::array<uint8_t, 256> indices;
    std::iota(indices.begin(), indices.end(), uint8_t{0});
    std::vector<uint8_t> strip(static_cast<std::size_t>(scaled_size));
    vbuf_rescale(indices.data(), strip.data(), source_size, 1, scaled_size, 1);
    return strip[static_cast<std::size_t>(index)];
}
