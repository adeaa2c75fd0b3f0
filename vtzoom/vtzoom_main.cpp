// VTZOOM: scales every glyph of a VTB font by a percentage.

#include "vtzoom/vtzoom_run.h"

int main(int argc, char** argv) { return vtzoom_run(argc, argv); }
