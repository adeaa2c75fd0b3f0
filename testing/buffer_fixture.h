#pragma once
// A fresh world in mode 18, for the tests of buffers and their copies.

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/gfx.h"
#include "pc/adapter.h"
#include "testing/page_pixels.h"
#include "testing/world_test.h"
#include "vbuf/buffer_table.h"

class BufferPageTest : public WorldTest {
   protected:
    void SetUp() override {
        WorldTest::SetUp();
        gfx_enter_mode(18);
    }
};
