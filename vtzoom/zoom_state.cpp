/*
 * Gives the run's two shared globals their storage; zoom's buffers start null.
 */
#include "vtzoom/zoom_state.h"

GlyphStore glyph_store;
ZoomState zoom;
