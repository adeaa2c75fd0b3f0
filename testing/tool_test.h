#pragma once
// A GoogleTest fixture for end-to-end tests of a tool: each test gets a
// fresh directory of its own, removed afterwards, where it writes the inputs,
// runs the program and reads what it wrote.

#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/world_test.h"

class ToolTest : public WorldTest {
   protected:
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) const {
        write_file_bytes(directory / name, bytes);
    }

    std::vector<uint8_t> read_file(const std::string& name) const {
        return read_file_bytes(directory / name);
    }

    // The names in the test's directory, sorted.
    std::vector<std::string> entries() const { return directory_entries(directory); }

    // Runs program in the test's directory with the given arguments.
    ProgramRun run_tool(const char* program, const std::vector<std::string>& arguments,
                        ProgramLaunch launch = {}) const {
        launch.arguments = {program};
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        launch.directory = directory;
        return run_program(launch);
    }
};
