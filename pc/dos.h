#pragma once
// DOS file, memory and console services of the simulated PC.

#include <cstdint>

// Service 3Dh, AL = 0: a handle, or -1 when the file can't be opened.
int dos_open(const char* path);
// Service 3Fh: bytes read, fewer at end of file or on a read error.
uint32_t dos_read(int handle, void* buffer, uint32_t count);
// Service 3Eh.
void dos_close(int handle);

// Service 48h: a block of (bytes + 15) / 16 paragraphs, or nullptr when the
// model's free memory can't hold it. Blocks come from the host allocator.
void* dos_allocate(uint32_t bytes);
// Service 49h.
void dos_free(void* block);
// Service 48h with FFFFh paragraphs: the largest block there is room for, in
// paragraphs (at most FFFFh, as DOS reports it).
uint16_t dos_largest_free_paragraphs();

// Service 09h: writes the characters before the "$" to the console, which
// is the host's standard output, but for the one escape sequence the
// console driver understands: ESC [ 2 J clears the PC's text screen and
// homes the cursor, and nothing of it reaches the host.
void dos_write_string(const char* text);

// Service 25h for interrupt 23h: what runs when the user breaks off the run
// (closes the window the run is shown in). The program decides how its run
// ends; with no handler installed the break is ignored.
void dos_set_break_handler(void (*handler)());
// Interrupt 23h: the user broke off the run.
void dos_break();

// Free memory at power-on: enough for the largest font a file can describe.
inline constexpr uint32_t dos_power_on_paragraphs = 16u * 1024 * 1024 / 16;

// For pc_reset: every block given back, free memory as given, no break
// handler.
void dos_reset(uint32_t free_paragraphs);
