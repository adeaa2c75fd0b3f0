#include "vbuf/row_gather.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "graphics/loop_choice.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VTFONT_ROW_SHUFFLES 1
#endif

namespace {

constexpr int lane = 16;  // bytes a shuffle picks from: SSSE3's register, one AVX2 lane

// Where a window's rows come from and go: source rows source_width bytes
// long, destination rows destination_width long from the window's left
// column of row 0, and the runs of window rows that take one source row.
struct WindowRows {
    const uint8_t* source;
    int source_width;
    uint8_t* destination;
    int destination_width;
    const std::vector<RowRun>& runs;
};

// Each run's source row s and the first of its window rows, out, for
// row(s, out, count) to gather and store to all count of them.
template <typename Row>
inline __attribute__((always_inline)) void each_run(const WindowRows& w, Row row) {
    for (const RowRun& run : w.runs)
        row(w.source + run.source_row * w.source_width,
            w.destination + run.first * w.destination_width, run.count);
}

#ifdef VTFONT_ROW_SHUFFLES
// Each chunk of each run's source row s picked once by pick(s, chunk, out,
// count), which stores it to the count rows from out. The chunk list's
// bounds are held apart from the gather, which the stores could otherwise
// overwrite for all the compiler knows: read once, not each step.
template <typename Chunk, typename Pick>
inline __attribute__((always_inline)) void shuffle_runs(const WindowRows& w,
                                                        const std::vector<Chunk>& chunks,
                                                        Pick pick) {
    const Chunk* const first = chunks.data();
    const Chunk* const end = first + chunks.size();
    each_run(
        w, [=](const uint8_t* s, uint8_t* out, int count) __attribute__((always_inline)) {
            for (const Chunk* at = first; at != end; ++at) pick(s, *at, out + at->start, count);
        });
}

__attribute__((target("ssse3"))) void shuffle_window(const WindowRows& w, const RowGather& gather) {
    const int stride = w.destination_width;
    shuffle_runs(
        w, gather.chunks,
        [=](const uint8_t* s, const GatherChunk& chunk, uint8_t* out, int count)
            __attribute__((target("ssse3"))) {
                const __m128i picked = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + chunk.base)),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(chunk.control.data())));
                for (int r = 0; r < count; ++r, out += stride)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), picked);
            });
}

// The same thirty-two columns a chunk, its two lanes loaded apart.
__attribute__((target("avx2"))) void shuffle_wide_window(const WindowRows& w,
                                                         const RowGather& gather) {
    const int stride = w.destination_width;
    shuffle_runs(
        w, gather.wide_chunks,
        [=](const uint8_t* s, const WideChunk& chunk, uint8_t* out, int count)
            __attribute__((target("avx2"))) {
                const __m128i low =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + chunk.low_base));
                const __m128i high =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + chunk.high_base));
                const __m256i picked = _mm256_shuffle_epi8(
                    _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1),
                    _mm256_load_si256(reinterpret_cast<const __m256i*>(chunk.control.data())));
                for (int r = 0; r < count; ++r, out += stride)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), picked);
            });
}

// Each byte twice, sixty-four columns a step: the four quarters of 32 source
// bytes ordered so that each lane's low and high halves, interleaved with
// themselves, give 32 columns in order; the columns past the last whole step
// one by one.
__attribute__((target("avx2"))) void double_window(const WindowRows& w, const RowGather& gather) {
    const int stride = w.destination_width;
    const int from = gather.double_from;
    const int vector_columns = gather.double_vector_columns;
    const int* const columns = gather.columns.data();
    const int width = static_cast<int>(gather.columns.size());
    each_run(
        w, [=](const uint8_t* s, uint8_t* out, int count) __attribute__((target("avx2"))) {
            for (int k = 0; k < vector_columns; k += 4 * lane) {
                const __m256i bytes = _mm256_permute4x64_epi64(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from + k / 2)), 0xD8);
                const __m256i low = _mm256_unpacklo_epi8(bytes, bytes);
                const __m256i high = _mm256_unpackhi_epi8(bytes, bytes);
                uint8_t* at = out + k;
                for (int r = 0; r < count; ++r, at += stride) {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), low);
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 2 * lane), high);
                }
            }
            for (int r = 0; r < count; ++r)
                for (int k = vector_columns; k < width; ++k) out[r * stride + k] = s[columns[k]];
        });
}
#endif

#ifdef __SSE2__
// The even bytes of 32 kept as the low bytes of 16 words, packed, for the
// first vector_columns of a row from source byte from; the rest one by one.
void halve_row(const uint8_t* from, uint8_t* d, int vector_columns, int width) {
    const __m128i low_bytes = _mm_set1_epi16(0x00FF);
    int k = 0;
    for (; k < vector_columns; k += lane, from += 2 * lane) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + lane));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(d + k),
            _mm_packus_epi16(_mm_and_si128(first, low_bytes), _mm_and_si128(second, low_bytes)));
    }
    for (; k < width; ++k, from += 2) d[k] = *from;
}
#endif

// Each run's first row made by row(s, out), which the rest repeat as blocks.
template <typename Row>
void repeat_runs(const WindowRows& w, size_t width, Row row) {
    each_run(w, [&](const uint8_t* s, uint8_t* out, int count) {
        row(s, out);
        for (int r = 1; r < count; ++r) std::memcpy(out + r * w.destination_width, out, width);
    });
}

// Whether every window column k takes source column columns[0] + step(k).
template <typename Step>
bool columns_follow(const std::vector<int>& columns, Step step) {
    for (size_t k = 1; k < columns.size(); ++k)
        if (columns[k] != columns[0] + step(static_cast<int>(k))) return false;
    return true;
}

// Sixteen window columns from start as one shuffle lane: each one's offset
// from the lane's base, the first one's source column moved left where a
// load from it would read past the row's end; false when they do not lie
// within sixteen bytes of it.
bool plan_lane(const std::vector<int>& columns, int start, int source_width, uint8_t* control,
               int& base) {
    base = std::min(columns[static_cast<size_t>(start)], source_width - lane);
    for (int k = 0; k < lane; ++k) {
        const int offset = columns[static_cast<size_t>(start + k)] - base;
        if (offset < 0 || offset >= lane) return false;
        control[k] = static_cast<uint8_t>(offset);
    }
    return true;
}

// Chunks of size columns cover the window from its left, the last one moved
// left to end on the window's last column (overlapping the one before, with
// the same bytes); plan(start) adds the chunk from start when it fits, and
// the covering fails at the first that does not.
template <typename Plan>
bool cover(int width, int size, Plan plan) {
    for (int start = 0;; start += size) {
        start = std::min(start, width - size);
        if (!plan(start)) return false;
        if (start + size == width) return true;
    }
}

bool plan_wide_chunks(RowGather& gather, int source_width) {
    const int width = static_cast<int>(gather.columns.size());
    if (width < 2 * lane || source_width < lane) return false;
    const bool fits = cover(width, 2 * lane, [&](int start) {
        WideChunk chunk{};
        chunk.start = start;
        if (!plan_lane(gather.columns, start, source_width, chunk.control.data(), chunk.low_base) ||
            !plan_lane(gather.columns, start + lane, source_width, chunk.control.data() + lane,
                       chunk.high_base))
            return false;
        gather.wide_chunks.push_back(chunk);
        return true;
    });
    if (!fits) gather.wide_chunks.clear();
    return fits;
}

bool plan_chunks(RowGather& gather, int source_width) {
    const int width = static_cast<int>(gather.columns.size());
    if (width < lane || source_width < lane) return false;
    const bool fits = cover(width, lane, [&](int start) {
        GatherChunk chunk{};
        chunk.start = start;
        if (!plan_lane(gather.columns, start, source_width, chunk.control.data(), chunk.base))
            return false;
        gather.chunks.push_back(chunk);
        return true;
    });
    if (!fits) gather.chunks.clear();
    return fits;
}

}  // namespace

bool row_shuffles_available() {
#ifdef VTFONT_ROW_SHUFFLES
    static const bool available = __builtin_cpu_supports("ssse3");
    return available;
#else
    return false;
#endif
}

GatherLoops gather_loops_available() {
    if (plain_loops_chosen()) return GatherLoops::plain;
#ifdef VTFONT_ROW_SHUFFLES
    // The processor's AVX2, as the graphics library found it for its loops.
    return wide_loops_chosen() ? GatherLoops::avx2 : GatherLoops::sse;
#else
    return GatherLoops::sse;
#endif
}

RowGather plan_row_gather(std::vector<int> columns, int source_width, GatherLoops loops) {
    RowGather gather;
    gather.columns = std::move(columns);
    const int width = static_cast<int>(gather.columns.size());
    if (loops == GatherLoops::plain || width == 0) return gather;
    gather.words = std::endian::native == std::endian::little;
    const int first = gather.columns[0];
    if (columns_follow(gather.columns, [](int k) { return k; })) {
        gather.copy_from = first;
        return gather;
    }
#ifdef __SSE2__
    if (columns_follow(gather.columns, [](int k) { return 2 * k; })) {
        gather.halve_from = first;
        // Sixteen columns from column k load source bytes up to 2k + 31.
        while (gather.halve_vector_columns + lane <= width &&
               first + 2 * gather.halve_vector_columns + 2 * lane <= source_width)
            gather.halve_vector_columns += lane;
        return gather;
    }
#endif
#ifdef VTFONT_ROW_SHUFFLES
    if (loops == GatherLoops::avx2 && columns_follow(gather.columns, [](int k) { return k / 2; })) {
        // Sixty-four columns from column k load source bytes k / 2 to k / 2 + 31.
        while (gather.double_vector_columns + 4 * lane <= width &&
               first + gather.double_vector_columns / 2 + 2 * lane <= source_width)
            gather.double_vector_columns += 4 * lane;
        if (gather.double_vector_columns > 0) {
            gather.double_from = first;
            return gather;
        }
    }
    if (loops == GatherLoops::avx2 && plan_wide_chunks(gather, source_width)) return gather;
    if (row_shuffles_available()) plan_chunks(gather, source_width);
#endif
    return gather;
}

void gather_window(const uint8_t* source, int source_width, uint8_t* destination,
                   int destination_width, const std::vector<RowRun>& runs,
                   const RowGather& gather) {
    const WindowRows w{source, source_width, destination, destination_width, runs};
#ifdef VTFONT_ROW_SHUFFLES
    if (gather.double_from >= 0) return double_window(w, gather);
    if (!gather.wide_chunks.empty()) return shuffle_wide_window(w, gather);
    if (!gather.chunks.empty()) return shuffle_window(w, gather);
#endif
    // The choice made once, its figures held apart from the gather: the
    // stores could overwrite them for all the compiler knows.
    const size_t width = gather.columns.size();
    const int first = gather.copy_from;
    if (first >= 0) {
        // The copy reads the source again for each row.
        return each_run(w, [=](const uint8_t* s, uint8_t* out, int count) {
            for (int r = 0; r < count; ++r)
                std::memcpy(out + r * destination_width, s + first, width);
        });
    }
#ifdef __SSE2__
    if (gather.halve_from >= 0) {
        const int from = gather.halve_from, vector_columns = gather.halve_vector_columns;
        return repeat_runs(w, width, [=](const uint8_t* s, uint8_t* out) {
            halve_row(s + from, out, vector_columns, static_cast<int>(width));
        });
    }
#endif
    const std::vector<int>& columns = gather.columns;
    if (!gather.words)
        return repeat_runs(w, width, [&](const uint8_t* s, uint8_t* out) {
            for (int column : columns) *out++ = s[column];
        });
    const int* const column_at = columns.data();
    const int whole = static_cast<int>(width);
    repeat_runs(w, width, [=](const uint8_t* s, uint8_t* out) {
        int k = 0;
        for (; k + 8 <= whole; k += 8) {
            uint64_t word = 0;
            for (int b = 7; b >= 0; --b) word = word << 8 | s[column_at[k + b]];
            std::memcpy(out + k, &word, sizeof word);
        }
        for (; k < whole; ++k) out[k] = s[column_at[k]];
    });
}
