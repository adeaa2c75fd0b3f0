// Runs of the converter made in-process, one after another, as the fuzzers
// make them: each must start as in a new process.

#include <string>
#include <vector>

#include "fontlib/font_state.h"
#include "testing/vtb2vtm_fixture.h"
#include "vtb2vtm/vtb2vtm_run.h"

namespace {

class InProcessConverterTest : public ConverterTest {
   protected:
    void TearDown() override {
        vtb2vtm_reset();
        ConverterTest::TearDown();
    }

    int run_in_process(const std::string& input, const std::string& output) {
        std::string program = "vtb2vtm", in = (directory / input).string(),
                    out = (directory / output).string();
        char* argv[] = {program.data(), in.data(), out.data(), nullptr};
        const int status = vtb2vtm_run(3, argv);
        font_slot = font_state.current_slot;
        vtb2vtm_reset();
        return status;
    }

    int16_t font_slot = 0;  // where the last run's font was loaded
};

}  // namespace

TEST_F(InProcessConverterTest, RepeatedRunsWriteWhatTheProgramWrites) {
    write_font("in.vtb", font_of({{'A', {".#.", "#.#", "###"}}, {'i', {"#", ".", "#", "#"}}}));
    ASSERT_EQ(convert({"in.vtb", "program.vtm"}).exit_status, 0);
    const std::vector<uint8_t> expected = read_file("PROGRAM.VTM");

    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(run_in_process("in.vtb", "out.vtm"), 0);
        EXPECT_EQ(font_slot, 1);  // the font of the run before is gone
        EXPECT_EQ(read_file("OUT.VTM"), expected);
    }
}

TEST_F(InProcessConverterTest, AFailedRunEndsWithStatusOneAndTheNextOneSucceeds) {
    write_font("in.vtb", font_of({{'A', {"#"}}}));
    write_file("OUT.VTM", {'o', 'l', 'd'});
    EXPECT_EQ(run_in_process("missing.vtb", "out.vtm"), 1);
    EXPECT_EQ(run_in_process("in.vtb", "missing/out.vtm"), 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"OUT.VTM", "in.vtb"}));
    EXPECT_EQ(read_file("OUT.VTM"), (std::vector<uint8_t>{'o', 'l', 'd'}));

    EXPECT_EQ(run_in_process("in.vtb", "out.vtm"), 0);
    EXPECT_EQ(read_file("OUT.VTM").size(), 2u + 96 * 3);
}
