/*
 * Holds the shared buffer table and empties it by assigning a fresh one.
 */
#include "vbuf/buffer_table.h"

BufferTable buffer_table;

void vbuf_reset_table() { buffer_table = BufferTable{}; }
