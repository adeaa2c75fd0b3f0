// vtzoom watched in a window, end to end: under a virtual X server of its
// own, the window shows the "Press any key..." screen exactly as the
// snapshot of that moment does, a key typed into it lets the run go on to
// the font a headless run writes, and closing it cancels the run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/screen_png.h"
#include "testing/font_fixtures.h"
#include "testing/run_program.h"
#include "testing/temp_files.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Every wait of the test ends by then at the latest, and the tool is killed
// after run_limit: a hung run fails the test instead of holding it up.
constexpr auto wait_limit = 60s;
constexpr const char* run_limit = "90";

std::string find_program(const char* name) {
    std::stringstream path(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    for (std::string folder; std::getline(path, folder, ':');) {
        fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Xvfb picks a free display number itself and tells it through a pipe. It
// dies with the test process, however that ends.
struct VirtualServer {
    pid_t pid = -1;
    std::string display_name;  // ":N"
};

// terminate: the server ends when its last client leaves, where it would
// otherwise reset.
VirtualServer start_xvfb(const std::string& xvfb, bool terminate = false) {
    VirtualServer server;
    int number_pipe[2];
    if (::pipe(number_pipe) != 0) return server;
    std::string fd = std::to_string(number_pipe[1]);
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(number_pipe[0]);
        int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, 0);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp", terminate ? "-terminate" : static_cast<char*>(nullptr),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(number_pipe[1]);
    server.pid = child;
    std::string number;
    pollfd pending{number_pipe[0], POLLIN, 0};
    char c;
    while (::poll(&pending, 1, 10000) > 0 && ::read(number_pipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(number_pipe[0]);
    if (!number.empty()) server.display_name = ":" + number;
    return server;
}

// The viewable top-level window of that name, or 0.
Window window_named(Display* display, const char* name) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* window_name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &window_name) &&
            std::string(window_name) == name)
            found = children[i];
        if (window_name) XFree(window_name);
    }
    if (children) XFree(children);
    return found;
}

// A window that vanished under the test fails the comparisons that follow,
// rather than ending the test process as Xlib would.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

int mask_shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return shift;
}

// What the X server shows of the window, as 8-bit RGB.
ScreenImage screenshot(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* picture = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    ScreenImage image{attributes.width, attributes.height, {}};
    if (!picture) return image;
    const unsigned long masks[3] = {picture->red_mask, picture->green_mask, picture->blue_mask};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel = XGetPixel(picture, x, y);
            for (unsigned long mask : masks)
                image.rgb.push_back(static_cast<uint8_t>((pixel & mask) >> mask_shift(mask)));
        }
    XDestroyImage(picture);
    return image;
}

class WindowRunTest : public ::testing::Test {
   protected:
    void SetUp() override {
        xvfb = find_program("Xvfb");
        if (xvfb.empty())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no window to test.";
        directory = make_temp_directory("window-run");
        server = start_xvfb(xvfb);
        ASSERT_FALSE(server.display_name.empty()) << "Xvfb did not start";
        connect_to_server();

        // One glyph, so that the screen has something to show and the run is short.
        write_file_bytes(directory / "in.vtb",
                         font_file_bytes({.glyphs = {{'A', {".##.", "#..#", "####", "#..#"}}}}));
        fs::create_directory(directory / "screens");
    }

    void TearDown() override {
        if (run.valid()) run.wait();  // bounded by run_limit
        stop_server();
        if (!directory.empty()) fs::remove_all(directory);
    }

    void connect_to_server() {
        display = XOpenDisplay(server.display_name.c_str());
        ASSERT_NE(display, nullptr) << "cannot connect to Xvfb on " << server.display_name;
        XSetErrorHandler(ignore_x_error);
    }

    void stop_server() {
        if (display) XCloseDisplay(display);
        display = nullptr;
        if (server.pid > 0) {
            ::kill(server.pid, SIGTERM);
            ::waitpid(server.pid, nullptr, 0);
        }
        server = VirtualServer{};
    }

    // Starts vtzoom on in.vtb, writing out.vtb in the working directory (or
    // another program with its arguments), with the window and snapshots on.
    void start_watched_run(const fs::path& working_directory,
                           std::vector<std::string> program = {VTZOOM_PATH, "in.vtb", "out.vtb",
                                                               "200"}) {
        ProgramLaunch launch;
        launch.arguments = {find_program("timeout"), run_limit};
        launch.arguments.insert(launch.arguments.end(), program.begin(), program.end());
        launch.directory = working_directory;
        launch.environment = {"DISPLAY=" + server.display_name, "SDL_VIDEODRIVER=x11",
                              "VTFONT_DISPLAY=window",
                              "VTFONT_SNAPSHOTS=" + (directory / "screens").string()};
        run = std::async(std::launch::async, run_program, launch);
    }

    // The snapshot of the key wait: the first one with the status box in
    // the bottom right-hand corner. Until a key comes, no later one can be
    // written. A snapshot still being written does not decode yet.
    ScreenImage prompt_snapshot() {
        for (Clock::time_point end = Clock::now() + wait_limit; Clock::now() < end;) {
            if (run.wait_for(0s) == std::future_status::ready) break;
            for (const std::string& name : directory_entries(directory / "screens")) {
                std::vector<uint8_t> bytes = read_file_bytes(directory / "screens" / name);
                ScreenImage image;
                if (read_screen_png(bytes.data(), bytes.size(), &image) && image.width == 640 &&
                    image.height == 480 && image.rgb[(479 * 640 + 639) * 3] == 255)
                    return image;
            }
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "no snapshot of the key wait appeared";
        return {};
    }

    // The window of that title once it is there, or 0.
    Window window_appearing(const std::string& title) {
        for (Clock::time_point end = Clock::now() + wait_limit; Clock::now() < end;) {
            if (Window window = window_named(display, title.c_str())) return window;
            if (run.wait_for(0s) == std::future_status::ready) break;
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "no window titled \"" << title << "\" appeared";
        return 0;
    }

    // The window is a whole multiple of the screen, the largest that fits
    // the 1280 x 1024 desktop, and every screen pixel is a square of it.
    void expect_window_shows(Window window, const ScreenImage& screen) {
        ASSERT_EQ(screen.width, 640);
        ScreenImage shown = screenshot(display, window);
        ASSERT_EQ(shown.width, 1280);
        ASSERT_EQ(shown.height, 960);
        int mismatches = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const uint8_t* seen = &shown.rgb[(static_cast<size_t>(y) * shown.width + x) * 3];
                const uint8_t* expected =
                    &screen.rgb[(static_cast<size_t>(y / 2) * 640 + x / 2) * 3];
                if (!std::equal(seen, seen + 3, expected) && mismatches++ == 0)
                    ADD_FAILURE() << "window pixel " << x << ", " << y
                                  << " differs from the snapshot";
            }
        EXPECT_EQ(mismatches, 0);
    }

    void press_key(Window window) {
        ProgramLaunch typing;
        typing.arguments = {find_program("xdotool"), "windowfocus", "--sync",
                            std::to_string(window),  "key",         "space"};
        typing.environment = {"DISPLAY=" + server.display_name};
        ProgramRun key = run_program(typing);
        ASSERT_EQ(key.exit_status, 0) << key.standard_error;
    }

    // The last snapshot the run wrote.
    ScreenImage last_snapshot() {
        const std::vector<std::string> names = directory_entries(directory / "screens");
        if (names.empty()) return {};
        std::vector<uint8_t> bytes = read_file_bytes(directory / "screens" / names.back());
        ScreenImage image;
        EXPECT_TRUE(read_screen_png(bytes.data(), bytes.size(), &image));
        return image;
    }

    ProgramRun finished_run() {
        if (run.wait_for(wait_limit) != std::future_status::ready) {
            ADD_FAILURE() << "the run did not end";
            return {};
        }
        return run.get();
    }

    std::string xvfb;
    fs::path directory;
    VirtualServer server;
    Display* display = nullptr;
    std::future<ProgramRun> run;
};

}  // namespace

TEST_F(WindowRunTest, WindowShowsThePromptAsTheSnapshotAndAKeyLetsTheRunFinishAsHeadless) {
    fs::create_directory(directory / "headless");
    fs::copy_file(directory / "in.vtb", directory / "headless" / "in.vtb");
    ProgramLaunch headless_launch;
    headless_launch.arguments = {VTZOOM_PATH, "in.vtb", "out.vtb", "200"};
    headless_launch.directory = directory / "headless";
    ProgramRun headless = run_program(headless_launch);
    ASSERT_EQ(headless.exit_status, 0) << headless.standard_output;

    start_watched_run(directory);
    ScreenImage prompt = prompt_snapshot();
    ASSERT_EQ(prompt.width, 640);
    Window window = window_named(display, "vtzoom");
    ASSERT_NE(window, 0u);
    expect_window_shows(window, prompt);
    press_key(window);

    // The run has ended, its last line printed: the window holds the last
    // graphics screen until a key is pressed.
    window = window_appearing("vtzoom: done, press a key or close the window");
    ASSERT_NE(window, 0u);
    expect_window_shows(window, last_snapshot());
    EXPECT_EQ(read_file_bytes(directory / "OUT.VTB"),
              read_file_bytes(directory / "headless" / "OUT.VTB"));
    press_key(window);

    ProgramRun watched = finished_run();
    EXPECT_EQ(watched.exit_status, 0) << watched.standard_output;
    EXPECT_EQ(watched.standard_output, headless.standard_output);
    EXPECT_EQ(watched.standard_error, "");
}

// vtb2vtm waits for nobody while it works; the hold at the end is the
// user's chance to look at its screen.
TEST_F(WindowRunTest, TheConverterHoldsItsLastScreenUntilAKey) {
    start_watched_run(directory, {VTB2VTM_PATH, "in.vtb", "out.vtm"});
    Window window = window_appearing("vtb2vtm: done, press a key or close the window");
    ASSERT_NE(window, 0u);
    expect_window_shows(window, last_snapshot());
    press_key(window);
    ProgramRun converted = finished_run();
    EXPECT_EQ(converted.exit_status, 0) << converted.standard_output;
    EXPECT_TRUE(converted.standard_output.ends_with("\nCreated fixed pitch font file OUT.VTM.\n"))
        << converted.standard_output;
}

// The ways a window goes away while vtzoom waits for a key: each cancels the
// run and leaves the old output as it was.
TEST_F(WindowRunTest, AWindowClosedOrDestroyedCancelsTheRunAndLeavesTheOldOutput) {
    struct Case {
        const char* what;
        void (*take_away)(Display* display, Window window);
    };
    const Case cases[] = {
        {"closed by the user",
         [](Display* x, Window window) {
             // What a window manager sends when the user closes the window.
             XEvent close{};
             close.xclient.type = ClientMessage;
             close.xclient.window = window;
             close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
             close.xclient.format = 32;
             close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
             close.xclient.data.l[1] = CurrentTime;
             XSendEvent(x, window, False, NoEventMask, &close);
         }},
        // A desktop may destroy the window without asking.
        {"destroyed from outside", [](Display* x, Window window) { XDestroyWindow(x, window); }},
    };
    const std::vector<uint8_t> old_output{'o', 'l', 'd'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(directory / "screens");
        fs::create_directory(directory / "screens");
        write_file_bytes(directory / "OUT.VTB", old_output);
        start_watched_run(directory);
        ASSERT_EQ(prompt_snapshot().width, 640);
        Window window = window_named(display, "vtzoom");
        ASSERT_NE(window, 0u);
        c.take_away(display, window);
        XFlush(display);

        ProgramRun cancelled = finished_run();
        EXPECT_EQ(cancelled.exit_status, 1);
        EXPECT_TRUE(cancelled.standard_output.ends_with("\nCancelled.\n"))
            << cancelled.standard_output;
        EXPECT_EQ(cancelled.standard_error, "");
        EXPECT_EQ(read_file_bytes(directory / "OUT.VTB"), old_output);
        EXPECT_EQ(directory_entries(directory),
                  (std::vector<std::string>{"OUT.VTB", "in.vtb", "screens"}));
    }
}

// The tool makes sure the display is there before it loads SDL, which
// connects anew: the server whose only client that was must not end (or
// reset, turning SDL away) in between.
TEST_F(WindowRunTest, AServerWithNoOtherClientIsStillThereForTheWindow) {
    stop_server();
    server = start_xvfb(xvfb, true);
    ASSERT_FALSE(server.display_name.empty()) << "Xvfb did not start";
    start_watched_run(directory, {VTB2VTM_PATH, "in.vtb", "out.vtm"});
    // Once the run shows a screen its window is there, and the test may join.
    for (Clock::time_point end = Clock::now() + wait_limit;
         directory_entries(directory / "screens").empty() && Clock::now() < end;)
        std::this_thread::sleep_for(20ms);
    ASSERT_NO_FATAL_FAILURE(connect_to_server());
    Window window = window_appearing("vtb2vtm: done, press a key or close the window");
    ASSERT_NE(window, 0u);
    press_key(window);
    ProgramRun converted = finished_run();
    EXPECT_EQ(converted.exit_status, 0) << converted.standard_output;
    EXPECT_EQ(converted.standard_error, "");
}
