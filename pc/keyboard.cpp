#include "pc/keyboard.h"

#include <deque>

#include "pc/machine.h"
#include "pc/screen.h"

namespace {
std::deque<uint16_t> keystrokes;
}

bool bios_key_waiting() {
    pc_power_on();
    if (presenter_hooks.take_events) pc_handle_presenter_event(presenter_hooks.take_events());
    return !keystrokes.empty();
}

uint16_t bios_take_key() {
    pc_power_on();
    if (keystrokes.empty()) {
        if (!presenter_hooks.wait_for_key) return 0;
        PresenterEvent event = presenter_hooks.wait_for_key();
        pc_handle_presenter_event(event);
        if (keystrokes.empty()) return 0;
    }
    uint16_t key = keystrokes.front();
    keystrokes.pop_front();
    return key;
}

void pc_queue_key(uint16_t key) {
    pc_power_on();
    keystrokes.push_back(key);
}

void keyboard_reset() { keystrokes.clear(); }
