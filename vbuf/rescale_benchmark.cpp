// How fast vbuf_rescale scales a 64 x 48 glyph cell by the scaling tool's
// factors, against mapping every pixel by multiplication and division and
// against a memset of the destination; and vbuf_rescale_window making
// vtzoom's copy-back window, against a memset of the window's rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vbuf/vbuf.h"

namespace {

struct ScaledSize {
    int16_t width, height;
};

// The factor is a percentage of the 64 x 48 cell, with fractions dropped: 100 gives 64 x 48, and
// 33 gives 21 x 15.
ScaledSize scaled_size(int64_t factor) {
    return {static_cast<int16_t>(factor * 16 / 25), static_cast<int16_t>(factor * 12 / 25)};
}

std::vector<uint8_t> glyph_cell() {
    std::vector<uint8_t> cell(64 * 48);
    // Bit 2 of x ^ y makes a checkerboard of 4 x 4 squares in colours 0 and 15.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) cell[y * 64 + x] = ((x ^ y) & 4) ? 15 : 0;
    return cell;
}

// The same mapping as vbuf_rescale, worked out per pixel.
int mapped(int source_size, int destination_size, int i) {
    // Enlarging 64 to 96 gives 0, 1, 1, 2 for i = 0 to 3. The - 1 keeps the last index inside the
    // source: i = 95 gives 6143 / 96 = 63.
    if (destination_size >= source_size) return (source_size * (i + 1) - 1) / destination_size;
    return i * source_size / destination_size;
}

int16_t rescale_by_division(const uint8_t* source, uint8_t* destination, int16_t sw, int16_t sh,
                            int16_t dw, int16_t dh) {
    for (int y = 0; y < dh; ++y) {
        // The row is mapped once per destination row, so the inner loop pays for the column
        // mapping alone.
        const uint8_t* row = source + mapped(sh, dh, y) * sw;
        for (int x = 0; x < dw; ++x) *destination++ = row[mapped(sw, dw, x)];
    }
    return 0;
}

using Rescaler = int16_t (*)(const uint8_t*, uint8_t*, int16_t, int16_t, int16_t, int16_t);

void run_rescaler(benchmark::State& state, Rescaler rescale) {
    const ScaledSize size = scaled_size(state.range(0));
    const std::vector<uint8_t> cell = glyph_cell();
    std::vector<uint8_t> scaled(size_t(size.width) * size.height);
    for (auto _ : state) {
        rescale(cell.data(), scaled.data(), 64, 48, size.width, size.height);
        // These two calls make the compiler treat the buffer as read, so it can't drop the writes
        // being timed.
        benchmark::DoNotOptimize(scaled.data());
        benchmark::ClobberMemory();
    }
    // Counts destination bytes, as BM_Memset does, so the rates compare directly at each factor.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scaled.size()));
}

void BM_Rescale(benchmark::State& state) { run_rescaler(state, vbuf_rescale); }
void BM_RescaleByDivision(benchmark::State& state) { run_rescaler(state, rescale_by_division); }

void BM_Memset(benchmark::State& state) {
    const ScaledSize size = scaled_size(state.range(0));
    std::vector<uint8_t> scaled(size_t(size.width) * size.height);
    for (auto _ : state) {
        std::memset(scaled.data(), 15, scaled.size());
        benchmark::DoNotOptimize(scaled.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scaled.size()));
}

// vtzoom's window: the bottom-left 64 x 48 pixels of the scaled cell.
struct Window {
    int16_t right, top, bottom;
};

Window copy_back(const ScaledSize& size) {
    // The edges are inclusive. Factor 200 gives 128 x 96, so right is 63 and the rows are 48 to
    // 95; factor 50 gives 32 x 24, and the window is the whole image.
    return {static_cast<int16_t>(std::min<int>(size.width, 64) - 1),
            static_cast<int16_t>(std::max(size.height - 48, 0)),
            static_cast<int16_t>(size.height - 1)};
}

void BM_RescaleWindow(benchmark::State& state) {
    const ScaledSize size = scaled_size(state.range(0));
    const Window window = copy_back(size);
    const std::vector<uint8_t> cell = glyph_cell();
    std::vector<uint8_t> scaled(size_t(size.width) * size.height);
    // Each pass asks for the same window, so after the first one vbuf_rescale_window reuses its
    // kept plan, and the time is that of moving pixels rather than of building step tables.
    for (auto _ : state) {
        vbuf_rescale_window(cell.data(), scaled.data(), 64, 48, size.width, size.height, 0,
                            window.right, window.top, window.bottom);
        benchmark::DoNotOptimize(scaled.data());
        benchmark::ClobberMemory();
    }
}

void BM_MemsetWindow(benchmark::State& state) {
    const ScaledSize size = scaled_size(state.range(0));
    const Window window = copy_back(size);
    std::vector<uint8_t> scaled(size_t(size.width) * size.height);
    for (auto _ : state) {
        // Rows lie size.width bytes apart but just right + 1 bytes of each are set, the same bytes
        // that the window rescale writes.
        for (int y = window.top; y <= window.bottom; ++y)
            std::memset(scaled.data() + y * size.width, 15, size_t(window.right) + 1);
        benchmark::DoNotOptimize(scaled.data());
        benchmark::ClobberMemory();
    }
}

void scaling_factors(benchmark::internal::Benchmark* benchmark) {
    // Covers shrinking, the identity at 100 and enlarging, from 21 x 15 up to 640 x 480.
    for (int factor : {33, 50, 100, 150, 200, 300, 1000}) benchmark->Arg(factor);
}

BENCHMARK(BM_Rescale)->Apply(scaling_factors);
BENCHMARK(BM_RescaleByDivision)->Apply(scaling_factors);
BENCHMARK(BM_Memset)->Apply(scaling_factors);
BENCHMARK(BM_RescaleWindow)->Apply(scaling_factors);
BENCHMARK(BM_MemsetWindow)->Apply(scaling_factors);

}  // namespace
