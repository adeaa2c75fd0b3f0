#include "vbuf/row_gather.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VTFONT_ROW_SHUFFLES 1
#endif

namespace {

constexpr int chunk = 16;

#ifdef VTFONT_ROW_SHUFFLES
__attribute__((target("ssse3"))) void gather_shuffled(const uint8_t* s, uint8_t* d,
                                                      const RowGather& gather) {
    // The bounds held apart from the gather, which the stores could
    // otherwise overwrite for all the compiler knows: read once, not each step.
    const GatherChunk* const end = gather.chunks.data() + gather.chunks.size();
    for (const GatherChunk* at = gather.chunks.data(); at != end; ++at) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at->base));
        const __m128i control =
            _mm_load_si128(reinterpret_cast<const __m128i*>(at->control.data()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at->start), _mm_shuffle_epi8(row, control));
    }
}
#endif

}  // namespace

bool row_shuffles_available() {
#ifdef VTFONT_ROW_SHUFFLES
    static const bool available = __builtin_cpu_supports("ssse3");
    return available;
#else
    return false;
#endif
}

// The chunks cover the window from its left, the last one moved left to end
// on the window's last column (overlapping the one before, with the same
// bytes); each loads from its first source column, moved left where that
// would read past the row's end.
RowGather plan_row_gather(std::vector<int> columns, int source_width, bool fast) {
    RowGather gather;
    gather.columns = std::move(columns);
    const int width = static_cast<int>(gather.columns.size());
    if (!fast || width == 0) return gather;
    bool consecutive = true;
    for (int k = 1; k < width && consecutive; ++k)
        consecutive = gather.columns[static_cast<size_t>(k)] == gather.columns[0] + k;
    if (consecutive) {
        gather.copy_from = gather.columns[0];
        return gather;
    }
#ifdef __SSE2__
    bool every_other = true;
    for (int k = 1; k < width && every_other; ++k)
        every_other = gather.columns[static_cast<size_t>(k)] == gather.columns[0] + 2 * k;
    if (every_other) {
        gather.halve_from = gather.columns[0];
        // Sixteen columns from column k load source bytes up to 2k + 31.
        while (gather.halve_vector_columns + chunk <= width &&
               gather.halve_from + 2 * gather.halve_vector_columns + 2 * chunk <= source_width)
            gather.halve_vector_columns += chunk;
        return gather;
    }
#endif
    if (!row_shuffles_available() || width < chunk || source_width < chunk) return gather;
    for (int start = 0;; start += chunk) {
        start = std::min(start, width - chunk);
        const int base = std::min(gather.columns[static_cast<size_t>(start)], source_width - chunk);
        std::array<uint8_t, chunk> control{};
        for (int k = 0; k < chunk; ++k) {
            const int offset = gather.columns[static_cast<size_t>(start + k)] - base;
            if (offset < 0 || offset >= chunk) {
                RowGather plain;
                plain.columns = std::move(gather.columns);
                return plain;
            }
            control[static_cast<size_t>(k)] = static_cast<uint8_t>(offset);
        }
        gather.chunks.push_back({control, start, base});
        if (start + chunk == width) break;
    }
    return gather;
}

void gather_row(const uint8_t* s, uint8_t* d, const RowGather& gather) {
    if (gather.copy_from >= 0) {
        std::memcpy(d, s + gather.copy_from, gather.columns.size());
        return;
    }
#ifdef __SSE2__
    if (gather.halve_from >= 0) {
        // The even bytes of 32 kept as the low bytes of 16 words, packed.
        const uint8_t* from = s + gather.halve_from;
        const __m128i low_bytes = _mm_set1_epi16(0x00FF);
        int k = 0;
        for (; k < gather.halve_vector_columns; k += chunk, from += 2 * chunk) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + chunk));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k),
                             _mm_packus_epi16(_mm_and_si128(first, low_bytes),
                                              _mm_and_si128(second, low_bytes)));
        }
        for (const int width = static_cast<int>(gather.columns.size()); k < width; ++k, from += 2)
            d[k] = *from;
        return;
    }
#endif
#ifdef VTFONT_ROW_SHUFFLES
    if (!gather.chunks.empty()) return gather_shuffled(s, d, gather);
#endif
    for (int column : gather.columns) *d++ = s[column];
}
