#pragma once
// Upper-casing the file names the tools are given.

#include <string>

// A copy of path with the letters a..z of its last component upper-cased:
// "fonts/out.vtm" becomes "fonts/OUT.VTM". Directories stay as given, since
// on a case-sensitive file system an upper-cased directory is another one.
std::string upper_cased_file_name(const char* path);
