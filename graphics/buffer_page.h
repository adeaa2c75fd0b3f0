#pragma once
// Bodies of a selected 8-bit virtual buffer.

// Clears every byte of the buffer.
void buffer_clear_page();
