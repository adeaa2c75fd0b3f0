#include "base/file_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(UpperCasedFileName, ChangesOnlyTheLastComponentOfACopy) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"out.vtm", "OUT.VTM"},
        {"fonts/out.vtm", "fonts/OUT.VTM"},
        {"/tmp/a/b/Mixed.Vtm", "/tmp/a/b/MIXED.VTM"},
        {"./x-1_z.vtb", "./X-1_Z.VTB"},
        {"dir/", "dir/"},
        {"", ""},
        {"caf\xc3\xa9.vtm", "CAF\xc3\xa9.VTM"},  // bytes outside a..z stay
    };
    for (const Case& c : cases) EXPECT_EQ(upper_cased_file_name(c.given), c.expected);
}
