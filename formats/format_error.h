#pragma once
// What a reader or writer throws for a font it cannot take: the reason, in
// words for the user ("the header promises 256 glyphs of 16 bytes, but the
// file holds 1,000 bytes").

#include <stdexcept>

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a reader throws when its library does not take the bytes for a font
// at all (the reason in the library's words): the table of formats then says
// which formats vtfont reads.
struct UnrecognisedFont : FormatError {
    using FormatError::FormatError;
};
