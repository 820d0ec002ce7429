/*
 * Checks who deletes what in auto_array and auto_ptr: a shared destructor count is zeroed at the
 * start of each test and compared after each hand-over, so a missed or doubled deletion shows as a
 * wrong number.
 */
#include "frame/auto_array.h"
#include "frame/auto_ptr.h"

#include <gtest/gtest.h>

namespace {

int g_destroyed = 0;

struct Item {
    virtual ~Item() { ++g_destroyed; }
    int v = 0;
};

TEST(AutoArray, AssignmentMovesOwnership) {
    g_destroyed = 0;
    auto_array<Item> target;
    {
        auto_array<Item> source;
        source.Allocate(3);
        Item* p = source.Get();
        target = source;
        EXPECT_TRUE(target.IsOwner());
        EXPECT_FALSE(source.IsOwner());
        EXPECT_EQ(source.Get(), p);  // keeps its pointer without owning it
        EXPECT_EQ(target.Get(), p);
    }
    EXPECT_EQ(g_destroyed, 0);
    auto_array<Item>& same = target;
    target = same;  // self-assignment keeps the array
    EXPECT_EQ(g_destroyed, 0);
    // Three Items die here with the old block; Release then destroys the two new ones, which makes
    // 5.
    target.Allocate(2);  // the old array is deleted
    EXPECT_EQ(g_destroyed, 3);
    target.Release();
    EXPECT_EQ(g_destroyed, 5);
    EXPECT_EQ(target.Get(), nullptr);

    auto_array<Item> owner;
    owner.Allocate(1);
    auto_array<Item> copy(owner);
    EXPECT_TRUE(copy.IsOwner());
    EXPECT_FALSE(owner.IsOwner());
}

TEST(AutoPtr, ResetDeletesOnlyWhenOwned) {
    g_destroyed = 0;
    Item local;
    {
        auto_ptr<Item> ref;
        // The false marks local as borrowed: deleting a stack object would be undefined behaviour.
        ref.Set(&local, false);
        ref.Reset();
        EXPECT_EQ(ref.Get(), nullptr);
    }
    EXPECT_EQ(g_destroyed, 0);
    {
        auto_ptr<Item> p;
        p.Set(new Item);
        EXPECT_TRUE(p.IsOwner());
        p.Set(new Item);  // the first one goes
        EXPECT_EQ(g_destroyed, 1);
        p.Reset();
        EXPECT_EQ(g_destroyed, 2);
        EXPECT_FALSE(p.IsOwner());
        // Left in place so that p's own destructor makes the third deletion at the brace.
        p.Set(new Item);
    }
    EXPECT_EQ(g_destroyed, 3);
}

}  // namespace
