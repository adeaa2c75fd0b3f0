#include "graphics/loop_choice.h"

#include <cstdlib>

const bool plain_loops = std::getenv("VTFONT_PLAIN_LOOPS") != nullptr;
