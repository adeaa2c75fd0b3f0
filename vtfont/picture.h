#pragma once
// Pictures that vtfont draws with the graphics library: a virtual buffer of
// the picture's size is the drawing target, so that what it shows is what a
// program drawing with the library gets.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> pixels;  // colour indices, row after row
};

// The largest side of a picture the graphics library's coordinates reach.
inline constexpr int largest_picture_side = 32767;

// A length or an offset in pixels held just past the largest side, so that
// sums of a font's offsets cannot overflow: a picture that reaches that far
// is refused whatever the exact figure.
inline int within_pictures(int64_t pixels) {
    return static_cast<int>(
        std::clamp<int64_t>(pixels, -(largest_picture_side + 1), largest_picture_side + 1));
}

// Puts the simulated display in mode 18 and makes picture, width x height
// pixels of colour 0, the drawing target; a size beyond the library's
// coordinates is a work failure of file.
void begin_picture(Picture& picture, int width, int height, const std::string& file);

// The Page is the drawing target again.
void end_picture();

// The most a picture is enlarged: each pixel to scale x scale.
inline constexpr int largest_picture_scale = 8;

// The picture with every pixel enlarged to scale x scale (1 to
// largest_picture_scale), as a PNG in the
// 16 colours of mode 18, written to out ("-": standard output) so that a
// failed write leaves nothing; a failure is a work failure of out.
void write_picture_png(const Picture& picture, int scale, const std::string& out);

// A picture is written as PNG, so its output's name ends in .png (any case)
// or is "-", unless it names a device or a pipe; any other name is a work
// failure of out, before any work.
void check_picture_name(const std::string& out);
