/*
 * Checks that virtual buffers can be registered, selected as the drawing target and released
 * again. The tests register byte vectors and compare buffer_table and graphics_state with fixed
 * values or with snapshots taken before a call. The rule behind most of them is that the Page's
 * geometry is put aside when a buffer replaces the Page and comes back whole on release. The table
 * keeps raw pointers into the vectors, so a vector has to outlive its use as a target.
 */
#include <tuple>
#include <vector>

#include "testing/buffer_fixture.h"
#include "vbuf/vbuf.h"

namespace {

// The drawing surface as the state describes it.
auto surface_state() {
    const GraphicsState& s = graphics_state;
    // std::tuple deduces value types here, so the result is a copy and an earlier snapshot stays
    // as it was while graphics_state changes.
    return std::tuple(s.selected_buffer, s.geometry.mode_index, s.geometry.page_width,
                      s.geometry.page_height, s.geometry.clip_min_x, s.geometry.clip_max_x,
                      s.geometry.clip_min_y, s.geometry.clip_max_y, s.geometry.text_columns,
                      s.geometry.text_rows, s.geometry.bits_per_pixel);
}

// Everything that selection and release change.
auto target_state() {
    const GraphicsState& s = graphics_state;
    // With page_save included, a call that overwrites the saved Page is caught even while the
    // current geometry still looks right.
    return std::tuple_cat(surface_state(),
                          std::tuple(s.buffer_address, s.buffer_row_bytes, s.buffer_size,
                                     s.page_save.mode_index, s.page_save.page_width));
}

using BufferSelect = BufferPageTest;

TEST_F(BufferSelect, RegistrationHandsOutHandlesInOrderUntilTheTableIsFull) {
    EXPECT_EQ(vbuf_setup(), 0);
    std::vector<uint8_t> memory(33);
    // One byte per entry gives each handle its own address; the 33rd byte is for the call that
    // must be refused.
    for (int handle = 0; handle < 32; ++handle)
        EXPECT_EQ(vbuf_register(&memory[handle], 1, 1), handle);
    const BufferTable before = buffer_table;
    EXPECT_EQ(vbuf_register(&memory[32], 1, 1), -1);
    EXPECT_EQ(buffer_table.address, before.address);
    EXPECT_EQ(buffer_table.width, before.width);

    // Setting up again frees every entry.
    vbuf_setup();
    EXPECT_EQ(vbuf_register(&memory[0], 1, 1), 0);
}

TEST_F(BufferSelect, RegistrationRecordsSizeClipAndDepth) {
    std::vector<uint8_t> memory(96 * 72);
    const int16_t handle = vbuf_register(memory.data(), 96, 72);
    EXPECT_EQ(buffer_table.address[handle], memory.data());
    EXPECT_EQ(buffer_table.width[handle], 96);
    EXPECT_EQ(buffer_table.height[handle], 72);
    EXPECT_EQ(buffer_table.depth[handle], 8);
    EXPECT_EQ(std::tuple(buffer_table.clip_min_x[handle], buffer_table.clip_max_x[handle],
                         buffer_table.clip_min_y[handle], buffer_table.clip_max_y[handle]),
              std::tuple(0, 95, 0, 71));
}

TEST_F(BufferSelect, NullAddressLeavesTheEntryFree) {
    const int16_t handle = vbuf_register(nullptr, 64, 48);
    EXPECT_EQ(handle, 0);
    // Registration returned 0, yet a null address marks an entry as free: selecting it gives -2,
    // and the next registration gets the same handle.
    EXPECT_EQ(vbuf_select(handle), -2);
    std::vector<uint8_t> memory(64 * 48);
    EXPECT_EQ(vbuf_register(memory.data(), 64, 48), handle);
}

TEST_F(BufferSelect, FailedSelectionChangesNothing) {
    std::vector<uint8_t> memory(64 * 48);
    vbuf_register(memory.data(), 64, 48);
    const auto page = target_state();
    // 32, -1 and -32768 lie outside the handles 0 to 31 and give -1; 1 and 31 are in range but not
    // registered, which gives -2.
    for (auto [handle, result] :
         {std::pair<int16_t, int16_t>{32, -1}, {-1, -1}, {-32768, -1}, {1, -2}, {31, -2}}) {
        EXPECT_EQ(vbuf_select(handle), result) << handle;
        EXPECT_EQ(target_state(), page) << handle;
    }
    // The same from a selected buffer.
    vbuf_select(0);
    // page_save now holds the Page, so a failed call that saved again would put the buffer's 64 in
    // place of the Page's width.
    const auto selected = target_state();
    EXPECT_EQ(vbuf_select(40), -1);
    EXPECT_EQ(vbuf_select(2), -2);
    EXPECT_EQ(target_state(), selected);
}

TEST_F(BufferSelect, SelectingAndReleasingSwitchTheSurface) {
    std::vector<uint8_t> memory(64 * 48);
    const int16_t handle = vbuf_register(memory.data(), 64, 48);
    const auto page = surface_state();

    EXPECT_EQ(vbuf_select(handle), 0);
    // A reference, not a copy: the checks after the release read the new state through it.
    const GraphicsState& s = graphics_state;
    EXPECT_EQ(s.selected_buffer, handle);
    EXPECT_EQ(std::tuple(s.geometry.page_width, s.geometry.page_height), std::tuple(64, 48));
    EXPECT_EQ(std::tuple(s.geometry.clip_min_x, s.geometry.clip_max_x, s.geometry.clip_min_y,
                         s.geometry.clip_max_y),
              std::tuple(0, 63, 0, 47));
    // A text cell is 8 x 16 pixels here: 64 / 8 = 8 columns and 48 / 16 = 3 rows.
    EXPECT_EQ(std::tuple(s.geometry.text_columns, s.geometry.text_rows, s.geometry.bits_per_pixel,
                         s.geometry.mode_index),
              std::tuple(8, 3, 8, 16));
    EXPECT_EQ(s.buffer_address, memory.data());
    EXPECT_EQ(s.buffer_row_bytes, 64);
    EXPECT_EQ(s.buffer_size, 3072u);
    // The Page's own geometry stays, for the copies.
    EXPECT_EQ(std::tuple(s.bytes_per_line, s.page_origin, s.current_mode),
              std::tuple(80, 0xA000, 18));

    EXPECT_EQ(vbuf_release(), 0);
    EXPECT_EQ(s.selected_buffer, -1);
    EXPECT_EQ(std::tuple(s.geometry.page_width, s.geometry.page_height), std::tuple(640, 480));
    EXPECT_EQ(std::tuple(s.geometry.clip_min_x, s.geometry.clip_max_x, s.geometry.clip_min_y,
                         s.geometry.clip_max_y),
              std::tuple(0, 639, 0, 479));
    EXPECT_EQ(std::tuple(s.geometry.text_columns, s.geometry.text_rows, s.geometry.bits_per_pixel,
                         s.geometry.mode_index),
              std::tuple(80, 30, 4, 36));
    EXPECT_EQ(surface_state(), page);

    // Releasing with the Page as the target changes nothing.
    const auto released = target_state();
    EXPECT_EQ(vbuf_release(), 0);
    EXPECT_EQ(target_state(), released);
}

TEST_F(BufferSelect, SwitchingBetweenBuffersKeepsThePageSavedFromTheFirst) {
    std::vector<uint8_t> a(64 * 48), b(96 * 72);
    const int16_t first = vbuf_register(a.data(), 64, 48);
    const int16_t second = vbuf_register(b.data(), 96, 72);
    const auto page = surface_state();

    // Only the first of these selections may save the geometry. If the second saved too, page_save
    // would hold the 64 x 48 buffer and the release would restore that instead of the Page.
    vbuf_select(first);
    vbuf_select(second);
    const GraphicsState& s = graphics_state;
    EXPECT_EQ(s.selected_buffer, second);
    EXPECT_EQ(std::tuple(s.geometry.page_width, s.geometry.page_height, s.geometry.clip_max_x,
                         s.geometry.clip_max_y),
              std::tuple(96, 72, 95, 71));
    // A partial text row does not count: 72 / 16 is 4.5 and gives 4. The size is 96 * 72 = 6912
    // bytes.
    EXPECT_EQ(std::tuple(s.geometry.text_columns, s.geometry.text_rows, s.buffer_size),
              std::tuple(12, 4, 6912u));
    EXPECT_EQ(s.buffer_address, b.data());
    EXPECT_EQ(std::tuple(s.page_save.page_width, s.page_save.mode_index), std::tuple(640, 36));

    vbuf_release();
    EXPECT_EQ(surface_state(), page);
}

}  // namespace

TEST_F(BufferSelect, ABufferSelectedInATextModeIsClearedAndTheTextScreenIsNot) {
    gfx_enter_mode(3);
    uint8_t* cells = vga_text_cells(graphics_state.page_origin);
    cells[0] = 'A';
    // The filler is nonzero so that the clear shows in the buffer, just as the 'A' would show a
    // clear that reached the text screen.
    std::vector<uint8_t> memory(8 * 8, 0x55);
    vbuf_setup();
    const int16_t handle = vbuf_register(memory.data(), 8, 8);
    EXPECT_EQ(buffer_table.depth[handle], 8);
    ASSERT_EQ(vbuf_select(handle), 0);
    EXPECT_EQ(graphics_state.geometry.mode_index, 16);
    gfx_clear_page();
    vbuf_release();
    EXPECT_EQ(memory, std::vector<uint8_t>(8 * 8, 0));
    EXPECT_EQ(cells[0], 'A');
}

TEST_F(BufferSelect, ReleaseRestoresTheTextGridOfThePage) {
    struct Case {
        int16_t mode;
        int16_t widened_to;  // 0: as the mode sets it
        uint16_t columns, rows;
    };
    // Columns follow the widened Page: 704 / 8 = 88. Asking for 1000 is expected to give 126
    // columns, not 125: they span 1008 pixels, the next multiple of 16.
    const Case cases[] = {
        {3, 0, 80, 25}, {7, 0, 80, 25}, {18, 0, 80, 30}, {18, 704, 88, 30}, {18, 1000, 126, 30}};
    std::vector<uint8_t> memory(64 * 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " widened to " << c.widened_to);
        gfx_enter_mode(c.mode);
        if (c.widened_to) gfx_widen_page(c.widened_to, 480);
        // Frees the entry of the previous case, so each case registers into an empty table.
        vbuf_setup();
        ASSERT_EQ(vbuf_select(vbuf_register(memory.data(), 64, 48)), 0);
        vbuf_release();
        EXPECT_EQ(graphics_state.geometry.text_columns, c.columns);
        EXPECT_EQ(graphics_state.geometry.text_rows, c.rows);
    }
}
