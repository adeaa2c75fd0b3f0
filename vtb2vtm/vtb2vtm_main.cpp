// VTB2VTM: turns a proportional VTB font into a fixed-pitch VTM font.

#include "vtb2vtm/vtb2vtm_run.h"

int main(int argc, char** argv) { return vtb2vtm_run(argc, argv); }
