#pragma once
// Libraries loaded at the first call a run makes of them instead of being
// linked: a run that needs none of their calls loads none of them, nor the
// libraries they load in turn, and starts that much sooner.

#include <optional>

#include "display/shared_library.h"

// Throws FormatError: "NAME (FILE) could not be loaded".
[[noreturn]] void refuse_unloaded(const char* name, const char* file);

// The table of calls of the library FILE, loaded at the first use and kept
// for the run; `find` fills the table from the library dlopen gave and is
// false when one of its calls is missing. Throws FormatError, naming the
// library as NAME, when it cannot be loaded.
template <typename Calls>
const Calls& loaded_calls(const char* name, const char* file,
                          bool (*find)(void* library, Calls& calls)) {
    static const std::optional<Calls> loaded = [file, find]() -> std::optional<Calls> {
        Calls calls;
        void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (library && find(library, calls)) return calls;
        return std::nullopt;
    }();
    if (!loaded) refuse_unloaded(name, file);
    return *loaded;
}
