#include "font_state.h"

FontState font_state;

void font_reset_state() { font_state = FontState{}; }
