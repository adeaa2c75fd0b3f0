/*
 * Covers the order of the queue, looking without taking, and the 0 answered once it is empty.
 */
#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include "pc/machine.h"

TEST(Keyboard, QueueHandsOutKeystrokesInOrderAndAnswersZeroWhenEmpty) {
    pc_reset();
    EXPECT_FALSE(bios_key_waiting());
    pc_queue_key(0x1E61);
    pc_queue_key(0x1C0D);
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_TRUE(bios_key_waiting());  // looking does not take it
    EXPECT_EQ(bios_take_key(), 0x1E61);
    EXPECT_EQ(bios_take_key(), 0x1C0D);
    EXPECT_FALSE(bios_key_waiting());
    // With no wait hook set, nothing can fill the queue.
    EXPECT_EQ(bios_take_key(), 0);
}
