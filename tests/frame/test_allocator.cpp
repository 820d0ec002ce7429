/*
 * Exercises the replaced global operator new and delete: which requests get a block of the
 * small-block pool, which go to the heap, and how misuse ends the program. The pool is shared by
 * the whole process, so tests that compare free counts take a starting count first and give back
 * what they took. Builds with AddressSanitizer also check which bytes of a block may be touched.
 * The last test lets two threads compete for blocks.
 */
#include "frame/allocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The nested test keeps the
// __has_feature call away from preprocessors that don't know it.
#define NUPIRA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUPIRA_TEST_ASAN 1
#endif
#endif
#if NUPIRA_TEST_ASAN
#include <sanitizer/asan_interface.h>

// A request too large for any heap is refused with std::bad_alloc, as without the sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

// Hides a pointer from the compiler's own use-after-free checks.
[[gnu::noinline]] void* Opaque(void* p) {
    // The empty assembly claims to read and change p, so the optimiser can't link the result to
    // the argument or reason about its lifetime.
    asm volatile("" : "+r"(p));
    return p;
}

// A skip in SetUp also keeps the test body from running, so no test here needs to ask for the pool
// itself.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SmallBlockPoolEnabled()) GTEST_SKIP() << "pool switched off in this build";
    }
};

TEST_F(Pool, SizesDecidePoolOrHeap) {
    struct Row {
        size_t size;
        bool pool;
    };
    // 16 is the last size the pool serves and 17 the first that goes to the heap. A request for 0
    // bytes still takes a block.
    for (const Row r : {Row{0, true}, Row{1, true}, Row{16, true}, Row{17, false}, Row{4096, false}}) {
        SCOPED_TRACE(r.size);
        void* p = ::operator new(r.size);  // never null (see ThrowingFormsNeverReturnNull)
        EXPECT_EQ(SmallBlockPoolOwns(p), r.pool);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        // Writing the full request lets a sanitizer build catch a block that was opened for fewer
        // bytes than asked.
        std::memset(p, 0xAB, r.size);
        ::operator delete(p);
    }
    // The array, nothrow and sized forms must reach the same pool, or a block could be taken by
    // one form and released to the wrong place by another.
    char* a = new char[16];
    EXPECT_TRUE(SmallBlockPoolOwns(a));
    delete[] a;
    char* b = new (std::nothrow) char[3];
    EXPECT_TRUE(SmallBlockPoolOwns(b));
    delete[] b;
    void* c = ::operator new(8, std::nothrow);
    EXPECT_TRUE(SmallBlockPoolOwns(c));
    ::operator delete(c, std::nothrow);
    int* d = new int(1);
    EXPECT_TRUE(SmallBlockPoolOwns(d));
    ::operator delete(d, sizeof(int));  // sized form
}

TEST_F(Pool, AlignedRequestsGoToTheHeap) {
    struct alignas(64) Wide {
        char c[8];
    };
    // The size is rounded up to the alignment, so one Wide takes 64 bytes although it holds 8.
    Wide* w = new Wide;
    EXPECT_FALSE(SmallBlockPoolOwns(w));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % 64, 0u);
    delete w;
    Wide* arr = new Wide[3];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(arr) % 64, 0u);
    delete[] arr;
    // One byte would fit a pool block by size; the alignment of 256 is what has to be honoured
    // here.
    void* p = ::operator new(1, std::align_val_t(256), std::nothrow);
    EXPECT_TRUE(p != nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 256, 0u);
    ::operator delete(p, std::align_val_t(256));
}

TEST_F(Pool, LifoReuseAndNull) {
    void* p = ::operator new(8);
    // The address is kept as an integer because the pointer itself may not be used after the
    // release.
    const uintptr_t released = reinterpret_cast<uintptr_t>(p);
    // Counted while p is out: the release makes it free + 1, and taking q brings it back to free.
    const int free = SmallBlockPoolFreeCount();
    ::operator delete(p);
    EXPECT_EQ(SmallBlockPoolFreeCount(), free + 1);
    // A different size gets the same block, because the block released last is handed out first
    // whatever the request was.
    void* q = ::operator new(1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q), released);
    ::operator delete(nullptr);
    delete static_cast<int*>(nullptr);
    EXPECT_EQ(SmallBlockPoolFreeCount(), free);
    ::operator delete(q);
}

TEST_F(Pool, BlockAfterTheLastComesFromTheHeap) {
    // A static array keeps the table off the stack and needs no allocation while the pool is being
    // drained.
    static void* taken[kSmallBlockCount];
    const int free = SmallBlockPoolFreeCount();
    ASSERT_GT(free, 0);
    for (int i = 0; i < free; ++i) {
        taken[i] = ::operator new(16);
        ASSERT_TRUE(SmallBlockPoolOwns(taken[i])) << i;
    }
    EXPECT_EQ(SmallBlockPoolFreeCount(), 0);
    // Every block is handed out once: the pool holds 4,096 and no more.
    void* extra = ::operator new(1);
    EXPECT_FALSE(SmallBlockPoolOwns(extra));
    ::operator delete(extra);
    // Releasing a heap block must not add to the pool's count.
    EXPECT_EQ(SmallBlockPoolFreeCount(), 0);
    ::operator delete(taken[free - 1]);
    void* again = ::operator new(5);
    EXPECT_EQ(again, taken[free - 1]);
    ::operator delete(again);
    // The last entry was already released through again, so the loop stops one short to avoid a
    // double release.
    for (int i = 0; i < free - 1; ++i) ::operator delete(taken[i]);
    EXPECT_EQ(SmallBlockPoolFreeCount(), free);
}

TEST_F(Pool, ThrowingFormsNeverReturnNull) {
    const size_t huge = SIZE_MAX / 2;
    // The delete around the call only matters if the request unexpectedly succeeds; the memory is
    // then not leaked.
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
    EXPECT_THROW(::operator delete[](::operator new[](huge)), std::bad_alloc);
    EXPECT_THROW(::operator delete(::operator new(huge, std::align_val_t(64)), std::align_val_t(64)), std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](huge, std::align_val_t(64), std::nothrow), nullptr);
}

TEST_F(Pool, DoubleReleaseAborts) {
    // This style runs the dying statement in a freshly started copy of the test program instead of
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            void* p = ::operator new(4);
            void* same = Opaque(p);
            ::operator delete(p);
            ::operator delete(same);
        },
        "double release");
    // p + 4 lies within the pool but is not the start of a block, which release must tell apart
    // from a valid pointer.
    EXPECT_DEATH(
        {
            char* p = static_cast<char*>(::operator new(16));
            ::operator delete(Opaque(p + 4));  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): dies here
        },
        "inside a block");
}

// The sanitizer sees pool blocks as it sees heap blocks: addressable for the request only.
// (Listed in every build, so that every build lists the same tests.)
TEST_F(Pool, SanitizerSeesRequestedBytesOnly) {
#if NUPIRA_TEST_ASAN
    char* p = static_cast<char*>(::operator new(5));
    ASSERT_TRUE(SmallBlockPoolOwns(p));
    // With 5 bytes requested, offsets 0 to 4 are open and 5 to 15 of the 16-byte block are closed.
    EXPECT_EQ(__asan_region_is_poisoned(p, 5), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(p + 5));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 15));
    const uintptr_t released = reinterpret_cast<uintptr_t>(p);
    ::operator delete(p);
    EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<void*>(released)));
    void* q = ::operator new(16);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(q), released);  // the same block, whole this time
    EXPECT_EQ(__asan_region_is_poisoned(q, 16), nullptr);
    ::operator delete(q);
    // Nothing was requested, so even the first byte is closed.
    void* empty = ::operator new(0);
    EXPECT_TRUE(__asan_address_is_poisoned(empty));
    ::operator delete(empty);
#else
    GTEST_SKIP() << "no AddressSanitizer in this build";
#endif
}

TEST_F(Pool, SanitizerReportsUseAfterReleaseAndOverrun) {
#if NUPIRA_TEST_ASAN
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The volatile write can't be optimised away, so the access to the released block really
    // happens.
    EXPECT_DEATH(
        {
            char* p = new char[8];
            delete[] p;
            static_cast<volatile char*>(Opaque(p))[0] = 1;
        },
        "AddressSanitizer: use-after-poison");
    // Index 12 is still inside the 16-byte block but past the 12 bytes requested, so only the
    // closed tail can reveal it.
    EXPECT_DEATH(
        {
            char* p = new char[12];
            static_cast<volatile char*>(Opaque(p))[12] = 1;
        },
        "AddressSanitizer");
#else
    GTEST_SKIP() << "no AddressSanitizer in this build";
#endif
}

// Two threads allocate and release small blocks as fast as they can; every block carries its
// owner's tag, so a block handed out twice at the same time shows up as a foreign tag.
TEST_F(Pool, TwoThreadStress) {
    constexpr int kPairs = 500000;
    // Two threads hold at most 96 blocks between them, so the stress is on reuse and not on an
    // empty pool.
    constexpr int kLive = 48;
    std::atomic<int> bad{0};
    auto worker = [&](uint32_t tag) {
        uint32_t* live[kLive] = {};
        uint32_t seed = tag * 2654435761u + 1;
        for (int i = 0; i < kPairs; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The shift drops the low bits, which repeat quickly in such a generator, and leaves
            // 24 bits, so the int is never negative. The slot is 0 to 47.
            const int slot = int(seed >> 8) % kLive;
            if (uint32_t* old = live[slot]) {
                // The slot number also catches a mix-up between two blocks of the same thread,
                // which the tag alone would miss.
                if (old[0] != tag || old[1] != ~tag || old[3] != uint32_t(slot)) bad.fetch_add(1);
                delete[] old;
            }
            uint32_t* p = new uint32_t[4];  // 16 bytes: a pool block while one is free
            p[0] = tag;
            p[1] = ~tag;
            p[2] = uint32_t(i);
            p[3] = uint32_t(slot);
            live[slot] = p;
        }
        for (uint32_t* p : live) {
            if (p && (p[0] != tag || p[1] != ~tag)) bad.fetch_add(1);
            delete[] p;
        }
    };
    // Taken before the threads start and compared after both have joined, when each worker has
    // released its remaining blocks.
    const int free = SmallBlockPoolFreeCount();
    std::thread a(worker, 0x1111u), b(worker, 0x2222u);
    a.join();
    b.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(SmallBlockPoolFreeCount(), free);
}

}  // namespace
