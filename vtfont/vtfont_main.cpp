// vtfont: looks at VTB and VTM fonts through the font library, and imports
// and exports the bitmap fonts of other systems.

#include "vtfont/vtfont_run.h"

int main(int argc, char** argv) { return vtfont_run_once(argc, argv); }
