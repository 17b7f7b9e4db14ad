#include "framework/BlockPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

std::uintptr_t address(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

} // namespace

// Blocks follow each other without gaps, across slabs, each aligned for any object and
// apart from every other; a given block is taken again first.
TEST(BlockPoolTest, HandsOutPackedAlignedBlocksAndTakesGivenOnesFirst)
{
    BlockPool pool(88);
    ASSERT_EQ(pool.blockSize(), 96u);

    std::vector<void*> blocks;
    std::set<std::uintptr_t> seen;
    for (int i = 0; i < 2000; ++i) {
        void* block = pool.take(88);
        ASSERT_EQ(address(block) % alignof(std::max_align_t), 0u);
        ASSERT_TRUE(seen.insert(address(block)).second);
        std::memset(block, i & 0xFF, 88);
        blocks.push_back(block);
    }
    EXPECT_EQ(address(blocks[1]) - address(blocks[0]), 96u);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(*static_cast<unsigned char*>(blocks[i]), i & 0xFF);

    pool.give(blocks[7], 88);
    pool.give(blocks[3], 88);
    EXPECT_EQ(pool.take(88), blocks[3]);
    EXPECT_EQ(pool.take(88), blocks[7]);
    for (void* block : blocks)
        pool.give(block, 88);
}

// A larger object comes from the general heap and goes back there (the sanitizer
// reports a block given to the wrong place); a tiny block still holds the free link.
TEST(BlockPoolTest, SizesOutsideTheBlockUseTheGeneralHeap)
{
    BlockPool pool(24);
    void* large = pool.take(200);
    std::memset(large, 1, 200);
    pool.give(large, 200);

    BlockPool tiny(1);
    EXPECT_EQ(tiny.blockSize(), alignof(std::max_align_t));
    void* a = tiny.take(1);
    void* b = tiny.take(1);
    tiny.give(a, 1);
    tiny.give(b, 1);
    EXPECT_EQ(tiny.take(1), b);
    EXPECT_EQ(tiny.take(1), a);
}
