#include "screen.h"

#include <string>

namespace {
std::string snapshot_directory;
}

void pc_show_screen(ScreenEvent) {}

void pc_set_snapshot_directory(const char* dir) { snapshot_directory = dir ? dir : ""; }
