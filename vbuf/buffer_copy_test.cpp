#include <algorithm>
#include <vector>

#include "testing/buffer_fixture.h"
#include "vbuf/vbuf.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A registered, selected buffer inside memory with guard bytes on both sides,
// so that a stray write shows.
struct GuardedBuffer {
    static constexpr int guard = 64;
    int width, height;
    Bytes memory;

    GuardedBuffer(int w, int h, uint8_t fill)
        : width(w), height(h), memory(size_t(w) * h + 2 * guard, fill) {
        vbuf_select(vbuf_register(memory.data() + guard, int16_t(w), int16_t(h)));
    }
    uint8_t& at(int x, int y) { return memory[guard + size_t(y) * width + x]; }
};

using BufferCopy = BufferPageTest;

TEST_F(BufferCopy, FromPageLandsTheBottomLeftPixelOnTheGivenPosition) {
    paint_planar_memory(1);
    GuardedBuffer buffer(64, 48, 0xEE);
    const Bytes page_before(display_memory.planar.begin(), display_memory.planar.end());

    EXPECT_EQ(vbuf_from_page(10, 14, 20, 22, 5, 30), 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 5 && x <= 9 && y >= 28 && y <= 30;
            EXPECT_EQ(buffer.at(x, y), inside ? page_pixel(x + 5, y - 8) : 0xEE)
                << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(Bytes(display_memory.planar.begin(), display_memory.planar.end()), page_before);
}

TEST_F(BufferCopy, ToPageWritesTheLowFourBitsOfEveryByte) {
    paint_planar_memory(2);
    GuardedBuffer buffer(8, 4, 0x00);
    buffer.at(1, 0) = 0x1F;
    buffer.at(2, 0) = 0x2E;
    buffer.at(3, 0) = 0xF0;
    page_pixel(300, 197) = 7;

    // Rows 0..3 of columns 0..3 land on Page rows 197..200 from column 300.
    EXPECT_EQ(vbuf_to_page(0, 3, 0, 3, 300, 200), 0);
    EXPECT_EQ(page_pixel(300, 197), 0);  // colour 0 is written too
    EXPECT_EQ(page_pixel(301, 197), 15);
    EXPECT_EQ(page_pixel(302, 197), 14);
    EXPECT_EQ(page_pixel(303, 197), 0);
    EXPECT_EQ(page_pixel(303, 200), 0);
}

// Where a copy of one rectangle lands: pixel (x, y) of the source goes to
// (x + newx - minx, y + newy - maxy), and only when both lie inside.
struct Rectangle {
    int minx, maxx, miny, maxy, newx, newy;
};

void copy_by_pixels(const Rectangle& r, bool to_page, GuardedBuffer& buffer) {
    // No source pixel lies outside -1..700 on either axis; the loops skip those.
    for (int y = std::max(r.miny, -1); y <= std::min(r.maxy, 700); ++y)
        for (int x = std::max(r.minx, -1); x <= std::min(r.maxx, 700); ++x) {
            const int tx = x + r.newx - r.minx, ty = y + r.newy - r.maxy;
            const int px = to_page ? tx : x, py = to_page ? ty : y;
            const int bx = to_page ? x : tx, by = to_page ? y : ty;
            if (px < 0 || px >= 640 || py < 0 || py >= 480) continue;
            if (bx < 0 || bx >= buffer.width || by < 0 || by >= buffer.height) continue;
            if (to_page)
                page_pixel(px, py) = buffer.at(bx, by) & 0x0F;
            else
                buffer.at(bx, by) = page_pixel(px, py);
        }
}

const Rectangle rectangles[] = {
    {0, 63, 0, 47, 0, 47},         // the whole buffer
    {13, 33, 5, 9, 101, 300},      // odd start and width across byte boundaries
    {7, 8, 0, 0, 15, 479},         // two pixels on either side of a byte edge
    {0, 95, 0, 71, 600, 470},      // reaches past the Page's right and bottom
    {-5, 10, -3, 4, -2, 2},        // starts before the source and the destination
    {630, 700, 470, 490, 40, 60},  // a Page rectangle reaching outside
    {0, 10, 0, 10, 90, 5},         // a buffer position past the right edge
    {-32768, 32767, -32768, 32767, 0, 0},
    {10, 9, 0, 5, 0, 5},  // reversed: nothing
    {0, 5, 6, 5, 0, 5},
};

TEST_F(BufferCopy, CopiesMatchPixelByPixelCopiesAndStayInside) {
    for (bool to_page : {false, true}) {
        for (const Rectangle& r : rectangles) {
            SCOPED_TRACE(testing::Message()
                         << (to_page ? "to page " : "from page ") << r.minx << ".." << r.maxx
                         << ", " << r.miny << ".." << r.maxy << " at " << r.newx << ", " << r.newy);
            reset_shared_libraries();
            gfx_enter_mode(18);
            paint_planar_memory(3);
            GuardedBuffer buffer(96, 72, 0);
            for (size_t i = 0; i < buffer.memory.size(); ++i)
                buffer.memory[i] = static_cast<uint8_t>(i * 37 + 11);

            const Bytes planar_before(display_memory.planar.begin(), display_memory.planar.end());
            const Bytes buffer_before = buffer.memory;
            copy_by_pixels(r, to_page, buffer);
            const Bytes planar_expected(display_memory.planar.begin(), display_memory.planar.end());
            const Bytes buffer_expected = buffer.memory;
            std::copy(planar_before.begin(), planar_before.end(), display_memory.planar.begin());
            buffer.memory = buffer_before;

            const auto copy = to_page ? vbuf_to_page : vbuf_from_page;
            copy(int16_t(r.minx), int16_t(r.maxx), int16_t(r.miny), int16_t(r.maxy),
                 int16_t(r.newx), int16_t(r.newy));
            EXPECT_TRUE(Bytes(display_memory.planar.begin(), display_memory.planar.end()) ==
                        planar_expected);
            EXPECT_TRUE(buffer.memory == buffer_expected);
        }
    }
}

TEST_F(BufferCopy, NothingIsCopiedWithoutASelectedBuffer) {
    paint_planar_memory(4);
    Bytes memory(64 * 48, 0x0A);
    vbuf_register(memory.data(), 64, 48);
    const Bytes page_before(display_memory.planar.begin(), display_memory.planar.end());
    vbuf_to_page(0, 63, 0, 47, 0, 47);
    vbuf_from_page(0, 63, 0, 47, 0, 47);
    EXPECT_TRUE(Bytes(display_memory.planar.begin(), display_memory.planar.end()) == page_before);
    EXPECT_EQ(memory, Bytes(64 * 48, 0x0A));
}

}  // namespace
