/*
 * Ends a failed run through std::exit, which flushes the buffered message and runs registered exit
 * handlers.
 */
#include "runtime_exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void exit_with_message(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::exit(1);
}
