#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/tool_test.h"

namespace {

// What one run leaves: its output file and every screen it showed.
struct RunBytes {
    std::vector<uint8_t> output;
    std::map<std::string, std::vector<uint8_t>> screens;
};

class PlainLoops : public ToolTest {
   protected:
    // Runs program on arguments (input first, output second, as the tool
    // spells its name on disk last) in a directory of its own, the plain
    // loops chosen or not, and keeps what it wrote.
    RunBytes run(const char* program, std::vector<std::string> arguments, const char* written,
                 bool plain) const {
        const std::string name = plain ? "plain" : "vector";
        std::filesystem::remove_all(directory / name);
        std::filesystem::create_directories(directory / name / "screens");
        arguments[1] = name + "/" + arguments[1];
        ProgramLaunch launch;
        launch.environment = {"VTFONT_SNAPSHOTS=" + name + "/screens"};
        if (plain) launch.environment.push_back("VTFONT_PLAIN_LOOPS=1");
        const ProgramRun ran = run_tool(program, arguments, launch);
        EXPECT_EQ(ran.exit_status, 0) << ran.standard_error;
        RunBytes bytes{read_file(name + "/" + written), {}};
        for (const auto& entry : std::filesystem::directory_iterator(directory / name / "screens"))
            bytes.screens[entry.path().filename()] = read_file_bytes(entry.path());
        return bytes;
    }

    void expect_same(const char* program, const std::vector<std::string>& arguments,
                     const char* written) const {
        const RunBytes vector = run(program, arguments, written, false);
        const RunBytes plain = run(program, arguments, written, true);
        EXPECT_FALSE(vector.output.empty());
        EXPECT_FALSE(vector.screens.empty());
        EXPECT_TRUE(vector.output == plain.output) << "output differs";
        ASSERT_EQ(vector.screens.size(), plain.screens.size());
        for (const auto& [screen, bytes] : vector.screens)
            EXPECT_TRUE(bytes == plain.screens.at(screen)) << screen << " differs";
    }
};

// vtzoom shrinking, keeping and enlarging both sample fonts, and vtb2vtm on
// the samples and on what vtzoom made of them: the same files and screens
// whether the vector loops or the plain ones serve.
TEST_F(PlainLoops, GiveTheBytesOfTheVectorLoops) {
    for (const char* font : {"unifont96.vtb", "unifont256.vtb"}) {
        const std::string input = std::string(SAMPLE_DIR) + "/" + font;
        SCOPED_TRACE(std::string("vtb2vtm on ") + font);
        expect_same(VTB2VTM_PATH, {input, "out.vtm"}, "OUT.VTM");
        for (const char* factor : {"3", "50", "100", "150", "200", "400", "1000"}) {
            SCOPED_TRACE(std::string("vtzoom at ") + factor);
            expect_same(VTZOOM_PATH, {input, "zoomed.vtb", factor}, "ZOOMED.VTB");
            write_file("zoomed.vtb", read_file("vector/ZOOMED.VTB"));
            expect_same(VTB2VTM_PATH, {(directory / "zoomed.vtb").string(), "out.vtm"}, "OUT.VTM");
        }
    }
}

}  // namespace
