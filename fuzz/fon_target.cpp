// Fuzz target: any bytes given to the .fon reader, each face of it by its
// number and, without a number, the only one or the refusal listing them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/fon_format.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        read_fon(bytes, {});
    } catch (const FormatError&) {
    }
    for (int face = 0; face < 4; ++face) try {
            if (read_fon(bytes, {.face = face}).glyphs.empty())
                fuzz_fault("a .fon face was read without glyphs");
        } catch (const FormatError&) {
        }
    return 0;
}
