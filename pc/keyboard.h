#pragma once
// BIOS keyboard services of the simulated PC.

#include <cstdint>

// Service 01h: is a keystroke waiting? It stays queued. Keys typed at a
// presenter are queued before the queue is looked at.
bool bios_key_waiting();
// Service 00h: the next keystroke, waiting for one to be typed at a
// presenter. Headless nobody can type, so an empty queue answers 0 at once
// instead of waiting for ever; so does a wait that ends without a key.
uint16_t bios_take_key();

// For tests and presenters: put a keystroke in the queue.
void pc_queue_key(uint16_t key);

// For pc_reset: an empty queue.
void keyboard_reset();
