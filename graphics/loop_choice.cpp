#include "graphics/loop_choice.h"

#include <cstdlib>

const bool plain_loops = std::getenv("VTFONT_PLAIN_LOOPS") != nullptr;

namespace {

bool processor_has_avx2() {
#if defined(__x86_64__) || defined(__i386__)
    // Static initialisers may run before the run-time's own look at the
    // processor.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

const bool wide_loops = !plain_loops && processor_has_avx2();
