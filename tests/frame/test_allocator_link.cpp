// Checks that linking the frame library into a program replaces the global operator new even
// when the program names nothing of the allocator: the probe is a weak reference, which never
// pulls the allocator in by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

__attribute__((weak)) bool SmallBlockPoolOwns(const void* p);

namespace {

// Allocated while static objects are still being constructed (and freed at exit, so leak
// checkers of builds without the pool see no leak).
const std::unique_ptr<int> g_early(new int(42));

TEST(AllocatorLink, GlobalNewIsThePool) {
#if NUPIRA_POOL
    ASSERT_NE(&SmallBlockPoolOwns, nullptr) << "the allocator was not linked in";
    auto p = std::make_unique<int>(7);
    EXPECT_TRUE(SmallBlockPoolOwns(p.get()));
    std::string s(100, 'x');  // heap
    EXPECT_FALSE(SmallBlockPoolOwns(s.data()));
    EXPECT_TRUE(SmallBlockPoolOwns(g_early.get()));
    EXPECT_EQ(*g_early, 42);
#else
    GTEST_SKIP() << "pool switched off in this build";
#endif
}

}  // namespace
