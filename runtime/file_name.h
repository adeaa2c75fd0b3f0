#pragma once
// Upper-casing the file names the tools are given.

// Upper-cases the letters a..z of the last component of path, in place:
// "fonts/out.vtm" becomes "fonts/OUT.VTM". Directories stay as given, since
// on a case-sensitive file system an upper-cased directory is another one.
void upper_case_file_name(char* path);
