/*
 * Holds typed keystrokes first in, first out. Looking polls the presenter without waiting, while
 * taking waits only when the queue is empty.
 */
#include "pc/keyboard.h"

#include <deque>

#include "pc/screen.h"

namespace {
std::deque<uint16_t> keystrokes;
}

bool bios_key_waiting() {
    if (presenter_hooks.take_events) pc_handle_presenter_event(presenter_hooks.take_events());
    return !keystrokes.empty();
}

uint16_t bios_take_key() {
    if (keystrokes.empty()) {
        if (!presenter_hooks.wait_for_key) return 0;
        PresenterEvent event = presenter_hooks.wait_for_key();
        pc_handle_presenter_event(event);
        // A close ends the wait with no key queued, and front() must not be called on an empty
        // deque.
        if (keystrokes.empty()) return 0;
    }
    uint16_t key = keystrokes.front();
    keystrokes.pop_front();
    return key;
}

void pc_queue_key(uint16_t key) { keystrokes.push_back(key); }

void keyboard_reset() { keystrokes.clear(); }
