/*
 * Checks upper-casing against a table of expected names, and the other functions against
 * std::filesystem::path given the same text. The second way needs no expected values, so a path
 * added to its list is checked by all four functions at once.
 */
#include "base/file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// std::filesystem::path is what these stand in for: each answer its.
TEST(PathParts, TakeAPathApartAndJoinItAsTheStandardPathDoes) {
    // Roots, repeated and trailing slashes, dot names and names with several dots: the cases where
    // cutting at the last slash or dot is not enough.
    const char* const paths[] = {
        "",
        "/",
        "//",
        "a",
        "a/",
        "a//",
        "/a",
        "//a",
        "/a/",
        "a/b",
        "a//b",
        "a/b/",
        "a/b//",
        "/a/b",
        "///a//b",
        ".",
        "..",
        "./",
        "a/.",
        "a/..",
        "../x.vtb",
        ".fonts",
        "a/.fonts",
        "x.tar.gz",
        "x.",
        "x..",
        "a.b/c",
        "a.b/",
        "fonts/out.vtb",
        "/tmp/f/helvR14.pcf.gz",
    };
    for (const char* path : paths) {
        const std::filesystem::path standard(path);
        EXPECT_EQ(path_file_name(path), standard.filename().string()) << path;
        EXPECT_EQ(path_stem(path), standard.stem().string()) << path;
        EXPECT_EQ(path_folder(path), standard.parent_path().string()) << path;
        // An absolute name must replace the folder, and an empty one must still add the separator:
        // "a" joined with "" is "a/".
        for (const char* name : {"page.png", "sub/page.png", "/abs/page.png", ""})
            EXPECT_EQ(path_joined(path, name), (standard / name).string()) << path << " " << name;
    }
}
