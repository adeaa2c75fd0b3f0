// The presenters: who sees the screen when the program shows it.

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "base/file_name.h"
#include "display/display.h"
#include "display/screen_png.h"
#include "display/screen_window.h"
#include "pc/clock.h"
#include "pc/screen.h"

namespace {

// Snapshots: the directory, the number of the next file, and the last
// screen written (or the fresh screen of the last mode set), so that an
// unchanged screen is not written again.
struct SnapshotState {
    std::string directory;
    int next_number = 1;
    ScreenImage last_written;
    bool failure_reported = false;
};
SnapshotState snapshots;

// A file that could not be written completely is removed, so no snapshot
// is ever half there.
bool write_png_file(const std::string& path, const ScreenImage& image) {
    std::vector<uint8_t> png;
    if (!encode_screen_png(image, &png)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path.c_str());
    return written;
}

// screen-NN.png, with two digits or more: the names snapshots are written under.
bool is_screen_file_name(const std::string& name) {
    constexpr std::string_view prefix = "screen-", suffix = ".png";
    if (name.size() < prefix.size() + 2 + suffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    const size_t digits_end = name.size() - suffix.size();
    for (size_t i = prefix.size(); i < digits_end; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// The snapshots of one run only: the directory is made where it is missing,
// and the screens an earlier run left there are removed (files named
// screen-NN.png, nothing else). What can't be done is reported once, when
// the first snapshot fails.
// (mkdir and readdir, not std::filesystem, whose library would bring the
// stream and locale machinery into the tools.)
void prepare_snapshot_directory() {
    const std::string& directory = snapshots.directory;
    for (size_t slash = directory.find('/', 1); slash != std::string::npos;
         slash = directory.find('/', slash + 1))
        ::mkdir(directory.substr(0, slash).c_str(), 0777);
    ::mkdir(directory.c_str(), 0777);
    DIR* const listing = ::opendir(directory.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing))
        if (is_screen_file_name(entry->d_name))
            std::remove(path_joined(directory, entry->d_name).c_str());
    ::closedir(listing);
}

PresenterEvent show_snapshot(ScreenEvent event) {
    // A picture of every moment of drawing would bury the ones that matter.
    if (event == ScreenEvent::busy) return PresenterEvent::none;
    ScreenImage image = pc_render_screen();
    // Nothing has been drawn on a screen that a mode set has just cleared:
    // it is what later screens are compared with, not a picture of its own.
    if (event == ScreenEvent::mode_set) {
        snapshots.last_written = std::move(image);
        return PresenterEvent::none;
    }
    if (image.width == 0) return PresenterEvent::none;
    if (image.width == snapshots.last_written.width && image.rgb == snapshots.last_written.rgb)
        return PresenterEvent::none;
    char name[32];
    std::snprintf(name, sizeof name, "/screen-%02d.png", snapshots.next_number);
    std::string path = snapshots.directory + name;
    errno = 0;
    if (write_png_file(path, image)) {
        snapshots.last_written = std::move(image);
        ++snapshots.next_number;
    } else if (!snapshots.failure_reported) {
        // Once is enough: the run goes on without its pictures.
        std::fprintf(stderr, "Cannot write screen snapshot %s: %s.\n", path.c_str(),
                     errno ? std::strerror(errno) : "encoding failed");
        snapshots.failure_reported = true;
    }
    return PresenterEvent::none;
}

// One row per way of presenting the screen, each switched on by itself, so
// that snapshots can be taken while the window shows the run. None switched
// on is headless. The window comes first: once a snapshot is on disk, the
// window shows the same picture. A null slot: the presenter has nothing to
// do there.
struct Presenter {
    const char* name;
    PresenterEvent (*show)(ScreenEvent event);
    PresenterEvent (*take_events)();   // keys typed, a close
    PresenterEvent (*wait_for_key)();  // only a presenter that takes keys
    bool follows_drawing;              // wants ScreenEvent::busy
};

constexpr Presenter presenters[] = {
    {"window", window_show, window_take_events, window_wait_for_key, true},
    {"snapshots", show_snapshot, nullptr, nullptr, false},
};

bool presenter_on[std::size(presenters)] = {};

PresenterEvent show_on_all(ScreenEvent event) {
    PresenterEvent taken = PresenterEvent::none;
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (presenter_on[i]) taken = stronger(taken, presenters[i].show(event));
    return taken;
}

PresenterEvent take_events_of_all() {
    PresenterEvent taken = PresenterEvent::none;
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (presenter_on[i] && presenters[i].take_events)
            taken = stronger(taken, presenters[i].take_events());
    return taken;
}

// One presenter takes keys at a time: the first one on that can.
PresenterEvent wait_for_key_at_first() {
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (presenter_on[i] && presenters[i].wait_for_key) return presenters[i].wait_for_key();
    return PresenterEvent::none;
}

// The PC's hooks from the presenters that are on: empty when none is.
void switch_presenter(const char* name, bool on) {
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (std::strcmp(presenters[i].name, name) == 0) presenter_on[i] = on;
    presenter_hooks = PresenterHooks{};
    for (size_t i = 0; i < std::size(presenters); ++i) {
        if (!presenter_on[i]) continue;
        presenter_hooks.show_screen = show_on_all;
        if (presenters[i].take_events) presenter_hooks.take_events = take_events_of_all;
        if (presenters[i].wait_for_key) presenter_hooks.wait_for_key = wait_for_key_at_first;
        if (presenters[i].follows_drawing) presenter_hooks.follows_drawing = true;
    }
}

}  // namespace

void display_set_snapshot_directory(const char* dir) {
    snapshots = SnapshotState{};
    bool wanted = dir && *dir;
    if (wanted) {
        snapshots.directory = dir;
        prepare_snapshot_directory();
        // What is on the screen already was not drawn since the last snapshot.
        snapshots.last_written = pc_render_screen();
    }
    switch_presenter("snapshots", wanted);
}

bool display_open_window() {
    bool opened = window_open();
    switch_presenter("window", opened);
    if (opened) pc_run_clock_in_real_time(true);
    return opened;
}

void display_hold_last_screen() { window_hold_last_screen(); }

void display_stop() {
    display_set_snapshot_directory(nullptr);
    switch_presenter("window", false);
    window_close();
}
