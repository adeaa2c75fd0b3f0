#pragma once
// A reader's or writer's refusal, checked as the user reads it: the work
// throws FormatError, and its text holds the reason.
//
//     expect_format_error([&] { write_psf2(memory_sink(bytes), font, {}); }, "one width");

#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"

template <typename Work>
void expect_format_error(Work&& work, const std::string& reason) {
    try {
        work();
        ADD_FAILURE() << "no FormatError; expected one saying \"" << reason << "\"";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
}
