#include "vtzoom/zoom_state.h"

GlyphTable glyph_table;
ZoomState zoom;
