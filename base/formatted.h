#pragma once
// printf formatting into a string of any length.

#include <cstdarg>
#include <string>

std::string formatted(const char* format, std::va_list arguments);
