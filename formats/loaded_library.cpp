/*
 * Throws the error that loaded_calls reports for a library it cannot use.
 */
#include "formats/loaded_library.h"

#include <string>

#include "formats/format_error.h"

void refuse_unloaded(const char* name, const char* file) {
    throw FormatError(std::string(name) + " (" + file + ") could not be loaded");
}
