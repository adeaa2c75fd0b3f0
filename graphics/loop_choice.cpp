#include "graphics/loop_choice.h"

#include <cstdlib>

bool plain_loops_chosen() {
    static const bool chosen = std::getenv("VTFONT_PLAIN_LOOPS") != nullptr;
    return chosen;
}
