#include "framework/OwnedPtrVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its deletions, so a list that deletes a freed place or forgets one shows.
struct Item {
    Item(int value, int& deleted)
        : value(value)
        , deleted(deleted)
    {
    }
    ~Item() { ++deleted; }
    int value;
    int& deleted;
};

std::vector<int> values(const OwnedPtrVector<Item>& list)
{
    std::vector<int> out;
    for (Item* item : list)
        out.push_back(item->value);
    return out;
}

} // namespace

// Removals from the front, the back and the middle, by index and by pointer, with
// inserts in between: order, indices and raw() agree, and clearing deletes exactly
// what is left, once.
TEST(OwnedPtrVector, RemovalsAnywhereKeepOrderAndOwnership)
{
    int deleted = 0;
    std::vector<Item*> items;
    {
        OwnedPtrVector<Item> list(true);
        for (int i = 0; i < 10; ++i) {
            items.push_back(new Item(i, deleted));
            list.push_back(items.back());
        }
        delete list.release(0);
        EXPECT_TRUE(list.remove(items[1]));
        EXPECT_TRUE(list.removeUnique(items[2]));
        delete list.release(list.size() - 1);
        EXPECT_TRUE(list.removeUnique(items[8]));
        EXPECT_TRUE(list.removeUnique(items[5]));
        EXPECT_FALSE(list.removeUnique(items[5]));
        EXPECT_FALSE(list.remove(items[1]));
        delete items[1];
        delete items[2];
        delete items[5];
        delete items[8];
        EXPECT_EQ(values(list), (std::vector<int>{3, 4, 6, 7}));
        EXPECT_EQ(list.front()->value, 3);
        EXPECT_EQ(list.back()->value, 7);
        EXPECT_EQ(list.indexOf(items[6]), 2);
        EXPECT_EQ(list.at(4), nullptr);

        auto* first = new Item(-1, deleted);
        auto* third = new Item(-2, deleted);
        list.insert(0, first);
        list.insert(2, third);
        EXPECT_EQ(values(list), (std::vector<int>{-1, 3, -2, 4, 6, 7}));
        delete list.release(1);
        EXPECT_EQ(list.raw(), (std::vector<Item*>{first, third, items[4], items[6], items[7]}));
        EXPECT_EQ(deleted, 7);
    }
    EXPECT_EQ(deleted, 7 + 5);
}

// Emptying a long list from one end, then the other, leaves it empty and usable; a
// list that does not own its elements deletes none of them.
TEST(OwnedPtrVector, EmptiedFromEitherEndAndRefilled)
{
    int deleted = 0;
    std::vector<Item*> items;
    for (int i = 0; i < 100; ++i)
        items.push_back(new Item(i, deleted));
    OwnedPtrVector<Item> list(false);
    for (bool fromFront : {true, false}) {
        for (Item* item : items)
            list.push_back(item);
        for (int i = 0; i < 100; ++i) {
            Item* expected = fromFront ? items[std::size_t(i)] : items[std::size_t(99 - i)];
            ASSERT_TRUE(list.removeUnique(expected));
            ASSERT_EQ(list.size(), std::size_t(99 - i));
            if (!list.empty())
                ASSERT_EQ(list.front()->value, fromFront ? i + 1 : 0);
        }
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.raw().empty());
    }
    list.push_back(items[7]);
    list.clear();
    EXPECT_EQ(deleted, 0);
    for (Item* item : items)
        delete item;
}
