#pragma once
// BIOS keyboard services of the simulated PC.

#include <cstdint>

// Service 01h: is a keystroke waiting? It stays queued.
bool bios_key_waiting();
// Service 00h: the next keystroke, waiting for one to be typed into the
// window. Headless nobody can type, so an empty queue answers 0 at once
// instead of waiting for ever.
uint16_t bios_take_key();

// For tests and presenters: put a keystroke in the queue.
void pc_queue_key(uint16_t key);
