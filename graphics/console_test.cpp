/*
 * Runs the console restore with standard output diverted to a descriptor that can be read back,
 * then checks both what reached that descriptor and what the text memory, page and cursor hold
 * afterwards. Each test enters its mode first, because the restore acts only where bits_per_pixel
 * is 0. A pipe takes the part of captured output, a pseudo-terminal that of a user's screen.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/page_test.h"
#include "pc/bios.h"

namespace {

// Runs restore with standard output going to fd, and gives back what was
// written there, read from source.
std::string restore_console_into(int fd, int source) {
    // Text already waiting in stdio has to leave before the switch, or it would count as output of
    // the restore.
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    gfx_restore_console();
    // Flushed while fd is still standard output, so that anything the restore left buffered is
    // caught too.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    std::string written;
    pollfd ready{source, POLLIN, 0};
    char buffer[64];
    // The write side is still open here, so a read would never meet end of file; 100 ms of silence
    // ends the loop instead.
    while (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
        ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got <= 0) break;
        written.append(buffer, static_cast<size_t>(got));
    }
    return written;
}

// Standard output into a pipe, as when a tool's output is captured.
std::string restore_console_into_pipe() {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::string written = restore_console_into(ends[1], ends[0]);
    ::close(ends[0]);
    ::close(ends[1]);
    return written;
}

void put_cell(int row, int column, char code) {
    // Two bytes a cell, character then attribute: row 24, column 79 starts at (24 x 80 + 79) x 2 =
    // 3998. Attribute 0x1E differs from the 0x07 expected after a clear.
    vga_text_memory()[(row * 80 + column) * 2] = static_cast<uint8_t>(code);
    vga_text_memory()[(row * 80 + column) * 2 + 1] = 0x1E;
}

}  // namespace

TEST_F(PageTest, RestoreConsoleDoesNothingInAGraphicsMode) {
    gfx_enter_mode(18);
    gfx_select_color(9);
    gfx_fill_box(0, 0, 0, 0);
    bios_set_cursor(0, 5, 5);
    EXPECT_EQ(restore_console_into_pipe(), "");
    EXPECT_EQ(page_pixel(0, 0), 9);
}

// The clear-screen sequence goes to the PC's console driver, which blanks
// the text screen and homes the cursor.
TEST_F(PageTest, RestoreConsoleBlanksTheTextScreenAndHomesTheCursor) {
    for (bool cursor_home : {true, false}) {
        SCOPED_TRACE(cursor_home ? "cursor home" : "cursor elsewhere");
        gfx_enter_mode(3);
        put_cell(0, 0, 'A');
        put_cell(24, 79, 'Z');
        if (!cursor_home) bios_set_cursor(0, 3, 4);
        EXPECT_EQ(restore_console_into_pipe(), "");
        EXPECT_EQ(vga_text_memory()[0], ' ');
        EXPECT_EQ(vga_text_memory()[1], 0x07);
        EXPECT_EQ(vga_text_memory()[(24 * 80 + 79) * 2], ' ');
        // Start values other than 0, so that the checks fail if the cursor read stores nothing.
        uint8_t row = 9, column = 9;
        bios_read_cursor(0, &row, &column);
        EXPECT_EQ(row, 0);
        EXPECT_EQ(column, 0);
    }
}

TEST_F(PageTest, RestoreConsoleWritesNothingToATerminal) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);

    gfx_enter_mode(3);
    put_cell(0, 0, 'A');
    EXPECT_EQ(restore_console_into(terminal, master), "");
    EXPECT_EQ(vga_text_memory()[0], ' ');
    ::close(terminal);
    ::close(master);
}
