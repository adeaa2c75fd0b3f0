// vtfont: looks at bitmap fonts through the font library.

#include "vtfont/vtfont_run.h"

int main(int argc, char** argv) { return vtfont_run(argc, argv); }
