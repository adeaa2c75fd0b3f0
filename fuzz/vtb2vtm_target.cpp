// Fuzz target: a whole run of the converter, in-process, on any font file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "vtb2vtm/vtb2vtm_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ToolEntry converter{"vtb2vtm", vtb2vtm_run, vtb2vtm_reset, "out.vtm"};
    run_tool_checked(converter, std::span(data, size), {});
    return 0;
}
