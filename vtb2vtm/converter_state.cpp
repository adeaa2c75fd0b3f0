#include "vtb2vtm/converter_state.h"

GlyphTable glyph_table;
ConverterState converter;
