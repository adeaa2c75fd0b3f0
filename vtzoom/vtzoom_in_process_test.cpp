// Runs of the scaling tool made in-process, one after another, as the
// fuzzers make them: each must start as in a new process, whatever the run
// before it left.

#include <string>
#include <vector>

#include "testing/vtzoom_fixture.h"
#include "vtzoom/vtzoom_run.h"
#include "vtzoom/zoom_state.h"

namespace {

class InProcessZoomTest : public ZoomTest {
   protected:
    void TearDown() override {
        vtzoom_reset();
        ZoomTest::TearDown();
    }

    int run_in_process(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "vtzoom");
        arguments[1] = (directory / arguments[1]).string();
        arguments[2] = (directory / arguments[2]).string();
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int status = vtzoom_run(static_cast<int>(arguments.size()), argv.data());
        vtzoom_reset();
        return status;
    }
};

}  // namespace

TEST_F(InProcessZoomTest, EachRunWritesWhatTheProgramWritesWhateverRanBefore) {
    FontPicture font{.glyphs = {{'A', {".#.", "#.#", "###", "#.#"}}, {'_', {"#####"}}}};
    write_input(font);
    const std::vector<uint8_t> expected = scaled({"150", "2"});

    // A wider kerning, a failure after the buffers were taken and a bigger
    // factor before: none of them may show in the run after.
    ASSERT_EQ(run_in_process({"in.vtb", "other.vtb", "100", "9"}), 0);
    EXPECT_EQ(run_in_process({"in.vtb", "other.vtb", "1", "2"}), 1);
    ASSERT_EQ(run_in_process({"in.vtb", "other.vtb", "300", "1"}), 0);
    ASSERT_EQ(run_in_process({"in.vtb", "out.vtb", "150", "2"}), 0);
    EXPECT_EQ(read_file("OUT.VTB"), expected);
    EXPECT_EQ(::zoom.scaled_buffer, nullptr);
    EXPECT_EQ(::zoom.max_width, 0);
}

// What ps shows of a run is what was typed: the output's upper-cased name is
// a copy.
TEST_F(InProcessZoomTest, TheArgumentsAreLeftAsTheyWere) {
    write_input({.glyphs = {{'A', {"#"}}}});
    std::vector<std::string> arguments = {"vtzoom", (directory / "in.vtb").string(),
                                          (directory / "out.vtb").string(), "100"};
    const std::vector<std::string> typed = arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ASSERT_EQ(vtzoom_run(4, argv.data()), 0);
    for (size_t i = 0; i < typed.size(); ++i) EXPECT_STREQ(argv[i], typed[i].c_str());
    EXPECT_EQ(entries(), (std::vector<std::string>{"OUT.VTB", "in.vtb"}));
}
