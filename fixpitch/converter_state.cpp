#include "fixpitch/converter_state.h"

GlyphTable glyph_table;
ConverterState converter;
