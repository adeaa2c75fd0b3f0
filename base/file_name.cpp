#include "base/file_name.h"

std::string upper_cased_file_name(const char* path) {
    std::string name = path;
    const size_t last_slash = name.rfind('/');
    for (size_t i = last_slash == std::string::npos ? 0 : last_slash + 1; i < name.size(); ++i)
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    return name;
}
