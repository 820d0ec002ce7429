// Checks that linking the frame library into a program replaces the global operator new even
// when the program names nothing of the allocator: the probe is a weak reference, which never
// pulls the allocator in by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

__attribute__((weak)) bool SmallBlockPoolOwns(const void* p);

namespace {

TEST(AllocatorLink, GlobalNewIsThePool) {
#if NUPIRA_POOL
    ASSERT_NE(&SmallBlockPoolOwns, nullptr) << "the allocator was not linked in";
    auto p = std::make_unique<int>(7);
    EXPECT_TRUE(SmallBlockPoolOwns(p.get()));
    std::string s(100, 'x');  // heap
    EXPECT_FALSE(SmallBlockPoolOwns(s.data()));
#else
    GTEST_SKIP() << "pool switched off in this build";
#endif
}

}  // namespace
