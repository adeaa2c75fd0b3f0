#pragma once
// Libraries of the desktop loaded when a window is asked for, instead of
// being linked: a run without one loads none of them.

#include <dlfcn.h>

// The function of that name in a library dlopen gave; false when it has none.
template <typename Function>
bool find_symbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}
