#include "vbuf/step_tables.h"

StepTable column_steps{};
StepTable row_steps{};

void build_steps(StepTable& table, uint16_t small, uint16_t large) {
    uint8_t* out = table.data();
    // An accumulator stepping by small and wrapping at large sets a step each
    // time it passes large, so that no multiplication or division is needed.
    unsigned byte = 1;  // step 0, shifted up to bit 7 by the steps after it
    unsigned acc = small;
    for (unsigned step = 1; step < large; ++step) {
        acc += small;
        byte <<= 1;
        if (acc > large) {
            acc -= large;
            byte |= 1;
        }
        if (step % 8 == 7) {
            *out++ = static_cast<uint8_t>(byte);
            byte = 0;
        }
    }
    // The byte under construction, a 0 byte when the steps filled the last.
    *out = static_cast<uint8_t>(byte << (7 - (large - 1) % 8));
}
