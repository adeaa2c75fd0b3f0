/*
 * Picks a whole-number scale for an image, then fills a black buffer by walking the window's
 * pixels and looking up the source pixel behind each.
 */
#include "display/screen_frame.h"

#include <algorithm>
#include <cstddef>

int whole_scale(int room_width, int room_height, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // Integer division drops the remainder: 640 x 480 in 1920 x 1040 gives min(3, 2) = 2.
    return std::max(1, std::min(room_width / width, room_height / height));
}

std::vector<uint32_t> frame_for_window(const ScreenImage& image, int frame_width,
                                       int frame_height) {
    std::vector<uint32_t> frame(static_cast<size_t>(frame_width) * frame_height, 0);
    int scale = whole_scale(frame_width, frame_height, image.width, image.height);
    // Negative when the enlarged image is larger than the frame: its middle shows.
    int left = (frame_width - image.width * scale) / 2;
    int top = (frame_height - image.height * scale) / 2;
    // Clamping to the frame keeps y - top from going negative: with top = -1 and scale 1, y = 0
    // reads source row 1.
    for (int y = std::max(0, top); y < std::min(frame_height, top + image.height * scale); ++y) {
        const uint8_t* source_row =
            image.rgb.data() + static_cast<size_t>((y - top) / scale) * image.width * 3;
        uint32_t* target = frame.data() + static_cast<size_t>(y) * frame_width;
        for (int x = std::max(0, left); x < std::min(frame_width, left + image.width * scale);
             ++x) {
            const uint8_t* rgb = source_row + static_cast<size_t>((x - left) / scale) * 3;
            target[x] = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
        }
    }
    return frame;
}
