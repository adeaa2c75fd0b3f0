#pragma once
// Counts in messages.

#include <cstdint>
#include <string>

// A count, its thousands set apart: 2497 as "2,497".
std::string grouped(uint64_t number);
