/*
 * Holds the single instances that loading, measuring, extraction and writing share; vtb2vtm_reset
 * clears both between runs.
 */
#include "vtb2vtm/converter_state.h"

GlyphStore glyph_store;
ConverterState converter;
