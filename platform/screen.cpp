// The presenters: who sees the screen when the program shows it.

#include "screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "screen_png.h"
#include "screen_window.h"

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

void write_to_file(void* file, const uint8_t* bytes, size_t count) {
    std::fwrite(bytes, 1, count, static_cast<std::FILE*>(file));
}

// A file that could not be written completely is removed, so no snapshot
// is ever half there.
bool write_png_file(const std::string& path, const ScreenImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = write_screen_png(image, ByteSink{write_to_file, file}) && !std::ferror(file);
    if (std::fclose(file) != 0) written = false;
    if (!written) std::remove(path.c_str());
    return written;
}

void show_snapshot(ScreenEvent event) {
    // A picture of every moment of drawing would bury the ones that matter.
    if (event == ScreenEvent::busy) return;
    ScreenImage image = pc_render_screen();
    // Nothing has been drawn on a screen that a mode set has just cleared:
    // it is what later screens are compared with, not a picture of its own.
    if (event == ScreenEvent::mode_set) {
        snapshots.last_written = std::move(image);
        return;
    }
    if (image.width == 0) return;
    if (image.width == snapshots.last_written.width && image.rgb == snapshots.last_written.rgb)
        return;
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
}

// One row per way of presenting the screen, each switched on by itself, so
// that snapshots can be taken while the window shows the run. None switched
// on is headless. The window comes first: once a snapshot is on disk, the
// window shows the same picture.
struct Presenter {
    const char* name;
    void (*show)(ScreenEvent event);
};

constexpr Presenter presenters[] = {
    {"window", window_show},
    {"snapshots", show_snapshot},
};

bool presenter_on[std::size(presenters)] = {};

void switch_presenter(const char* name, bool on) {
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (std::strcmp(presenters[i].name, name) == 0) presenter_on[i] = on;
}

}  // namespace

bool pc_drawing_watched = false;

void pc_show_screen(ScreenEvent event) {
    for (size_t i = 0; i < std::size(presenters); ++i)
        if (presenter_on[i]) presenters[i].show(event);
}

void pc_set_snapshot_directory(const char* dir) {
    snapshots = SnapshotState{};
    bool wanted = dir && *dir;
    if (wanted) {
        snapshots.directory = dir;
        // What is on the screen already was not drawn since the last snapshot.
        snapshots.last_written = pc_render_screen();
    }
    switch_presenter("snapshots", wanted);
}

bool pc_open_window() {
    bool opened = window_open();
    switch_presenter("window", opened);
    pc_drawing_watched = opened;
    return opened;
}

void pc_close_window() {
    switch_presenter("window", false);
    pc_drawing_watched = false;
    window_close();
}
