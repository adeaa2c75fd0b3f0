#include "keyboard.h"

#include <deque>

namespace {
std::deque<uint16_t> keystrokes;
}

bool bios_key_waiting() { return !keystrokes.empty(); }

uint16_t bios_take_key() {
    if (keystrokes.empty()) return 0;
    uint16_t key = keystrokes.front();
    keystrokes.pop_front();
    return key;
}

void pc_queue_key(uint16_t key) { keystrokes.push_back(key); }

void keyboard_reset() { keystrokes.clear(); }
