#include "runtime/banner.h"

#include <cstdio>

void print_banner(const char* version_line) {
    std::printf("%s\nCopyright (C) 2026 The vtfont developers.\nAll Rights Reserved.\n",
                version_line);
    // On its way at once, so that a run ended by a signal has shown it.
    std::fflush(stdout);
}
