#pragma once
// The file names the tools are given: upper-cased, and taken apart and put
// together as std::filesystem::path does on POSIX systems, without it: its
// library brings the stream and locale machinery into a tool's link, set up
// at every start.

#include <string>

// A copy of path with the letters a..z of its last component upper-cased:
// "fonts/out.vtm" becomes "fonts/OUT.VTM". Directories stay as given, since
// on a case-sensitive file system an upper-cased directory is another one.
std::string upper_cased_file_name(const char* path);

// The last component ("fonts/out.vtb": "out.vtb"; "fonts/": "");
// std::filesystem::path's filename().
std::string path_file_name(const std::string& path);

// The last component without its last extension ("a/x.tar.gz": "x.tar";
// ".fonts", "." and "..": themselves); path's stem().
std::string path_stem(const std::string& path);

// The folder the last component is in ("fonts/out.vtb": "fonts"; "out.vtb":
// ""; "/out.vtb": "/"); path's parent_path().
std::string path_folder(const std::string& path);

// name in folder: name itself where it is absolute or folder has no last
// component (""); path's operator/.
std::string path_joined(const std::string& folder, const std::string& name);
