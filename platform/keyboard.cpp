#include "keyboard.h"

#include <deque>

#include "screen_window.h"

namespace {
std::deque<uint16_t> keystrokes;
}

// With a window, the keys typed into it are queued before the queue is looked at.
bool bios_key_waiting() {
    window_take_events();
    return !keystrokes.empty();
}

uint16_t bios_take_key() {
    if (keystrokes.empty() && !window_wait_for_key()) return 0;
    uint16_t key = keystrokes.front();
    keystrokes.pop_front();
    return key;
}

void pc_queue_key(uint16_t key) { keystrokes.push_back(key); }

void keyboard_reset() { keystrokes.clear(); }
