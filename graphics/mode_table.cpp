#include "graphics/mode_table.h"

#include "pc/adapter.h"

// Modes 20 to 23 are mode 19's memory unchained into four planes of 4 pixels
// per byte; their text grid counts 8 x 8 characters.
// clang-format off
const ModeTable mode_table = {{
    // bits pages   page  bytes/    text   text  width  height   mode
    // /px         bytes   line  columns  rows
    {  0,    8,   2048,     0,     40,    25,    40,     25},  // 0 colour text
    {  0,    8,   2048,     0,     40,    25,    40,     25},  // 1 colour text
    {  0,    4,   4096,     0,     80,    25,    80,     25},  // 2 colour text
    {  0,    4,   4096,     0,     80,    25,    80,     25},  // 3 colour text
    {},                                                        // 4 not supported
    {},                                                        // 5 not supported
    {},                                                        // 6 not supported
    {  0,    1,   4096,     0,     80,    25,    80,     25},  // 7 monochrome text
    {},                                                        // 8 not supported
    {},                                                        // 9 not supported
    {},                                                        // 10 not supported
    {},                                                        // 11 not supported
    {},                                                        // 12 not supported
    {  4,    8,   8192,    40,     40,    25,   320,    200},  // 13 planar
    {  4,    4,  16384,    80,     80,    25,   640,    200},  // 14 planar
    {  3,    2,  32768,    80,     80,    25,   640,    350},  // 15 planar, monochrome display
    {  4,    2,  32768,    80,     80,    25,   640,    350},  // 16 planar
    {  1,    2,  38400,    80,     80,    30,   640,    480},  // 17 planar, 2 colours
    {  4,    2,  38400,    80,     80,    30,   640,    480},  // 18 planar
    {  8,    1,  64000,   320,     40,    25,   320,    200},  // 19 packed, 256 colours
    {  8,    4,  16000,    80,     40,    25,   320,    200},  // 20 unchained
    {  8,    2,  32000,    80,     40,    50,   320,    400},  // 21 unchained
    {  8,    3,  19200,    80,     40,    30,   320,    240},  // 22 unchained
    {  8,    1,  38400,    80,     40,    60,   320,    480},  // 23 unchained
}};
// clang-format on

uint16_t display_memory_segment(int mode) {
    if (mode == 7) return mono_text_segment;
    return mode < 13 ? colour_text_segment : planar_segment;
}

// clang-format off
const std::array<uint8_t, 16 * 3> standard_palette = {
    // red green blue
    0,  0,  0,   //  0 black
    0,  0,  42,  //  1 blue
    0,  42, 0,   //  2 green
    0,  42, 42,  //  3 cyan
    42, 0,  0,   //  4 red
    42, 0,  42,  //  5 magenta
    42, 21, 0,   //  6 brown
    42, 42, 42,  //  7 light grey
    21, 21, 21,  //  8 dark grey
    21, 21, 63,  //  9 light blue
    21, 63, 21,  // 10 light green
    21, 63, 63,  // 11 light cyan
    63, 21, 21,  // 12 light red
    63, 21, 63,  // 13 light magenta
    63, 63, 21,  // 14 yellow
    63, 63, 63,  // 15 white
};
// clang-format on
