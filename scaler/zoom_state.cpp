/*
 * Defines the glyph table and run state shared by the passes.
 */
#include "scaler/zoom_state.h"

GlyphTable glyph_table;
ZoomState zoom;
