/*
 * Changes only ASCII letters after the last slash, so UTF-8 sequences stay intact.
 */
#include "runtime/file_name.h"

#include <cstring>

void upper_case_file_name(char* path) {
    char* last_slash = std::strrchr(path, '/');
    for (char* c = last_slash ? last_slash + 1 : path; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
}
