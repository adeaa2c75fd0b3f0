// Fuzz target: a whole run of the scaling tool, in-process. The input is the
// factor and the kerning as texts, each ended by a NUL byte, then the font
// file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "vtzoom/vtzoom_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ToolEntry scaler{"vtzoom", vtzoom_run, vtzoom_reset, "out.vtb"};
    std::span<const uint8_t> input(data, size);
    std::array<std::string, 2> factor_and_kerning;
    if (!take_texts(input, factor_and_kerning)) return 0;
    run_tool_checked(scaler, input, {factor_and_kerning[0], factor_and_kerning[1]});
    return 0;
}
