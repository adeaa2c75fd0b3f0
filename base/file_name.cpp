/*
 * Takes paths apart and joins them by searching the text for slashes and dots; the file system is
 * never consulted. The stem is cut from the component path_file_name finds, and joining asks the
 * same function whether the folder already ends in a slash.
 */
#include "base/file_name.h"

std::string upper_cased_file_name(const char* path) {
    std::string name = path;
    const size_t last_slash = name.rfind('/');
    for (size_t i = last_slash == std::string::npos ? 0 : last_slash + 1; i < name.size(); ++i)
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    return name;
}

std::string path_file_name(const std::string& path) {
    const size_t last_slash = path.rfind('/');
    return last_slash == std::string::npos ? path : path.substr(last_slash + 1);
}

std::string path_stem(const std::string& path) {
    const std::string name = path_file_name(path);
    // The last dot of ".." is at index 1, so the cut below would leave ".".
    if (name == "..") return name;
    const size_t dot = name.rfind('.');
    return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

std::string path_folder(const std::string& path) {
    const size_t last_named = path.find_last_not_of('/');
    if (last_named == std::string::npos) return path;  // "", "/": a root has no folder
    // A trailing slash ends the path in an empty name, whose folder is the
    // path without it.
    if (last_named + 1 < path.size()) return path.substr(0, last_named + 1);
    const size_t last_slash = path.rfind('/');
    if (last_slash == std::string::npos) return "";
    // Steps back over a run of slashes: "a//b" has its last slash at 2 and gives "a", while "//a"
    // has only slashes there and gives "/".
    const size_t folder_end = path.find_last_not_of('/', last_slash);
    return folder_end == std::string::npos ? "/" : path.substr(0, folder_end + 1);
}

std::string path_joined(const std::string& folder, const std::string& name) {
    if (name.starts_with('/')) return name;
    return path_file_name(folder).empty() ? folder + name : folder + "/" + name;
}
