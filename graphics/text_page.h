#pragma once
// Bodies of the text modes 0 to 3 and 7.

#include <cstdint>

void text_select_color(int16_t colour);
void text_clear_page();
