/*
 * Replaces the global operator new and delete with a front end that hands out 16-byte blocks of a
 * static array and falls back to the C heap. A plain allocation goes through Allocate to PoolTake
 * and, when that yields null, to HeapAlloc; the aligned forms go straight to AlignedAlloc. The
 * delete forms meet in Release, where the address decides between PoolGive and free. The free
 * stack, its count and the in-use flags are shared between threads and change under one spin lock.
 * Without NUPIRA_POOL just the three query functions remain, with fixed answers.
 */
#include "frame/allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define NUPIRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested rather than joined with the defined() test, because a compiler without __has_feature
// could not parse the call on the same line.
#define NUPIRA_ASAN 1
#endif
#endif
#if NUPIRA_ASAN
#include <sanitizer/asan_interface.h>
#endif

#if NUPIRA_POOL

namespace {

constexpr size_t kPoolBytes = kSmallBlockSize * kSmallBlockCount;

// Everything here is constant-initialised, so the pool works during static initialisation.
alignas(16) unsigned char g_pool[kPoolBytes];
// Entries below g_freeCount are the numbers of the free blocks; the rest carry no meaning.
int32_t g_free[kSmallBlockCount];
int32_t g_freeCount = 0;
// Lets PoolGive recognise a second release before it would push the same number twice.
bool g_inUse[kSmallBlockCount];
bool g_initialised = false;
std::atomic_flag g_lock;

// Not recursive: a thread that takes the lock again spins forever. Acquire here pairs with release
// in the destructor, so the next holder sees the stack as the last one left it.
class LockGuard {
public:
    LockGuard() {
        int spins = 0;
        while (g_lock.test_and_set(std::memory_order_acquire)) {
            if (++spins > 64) std::this_thread::yield();
        }
    }
    ~LockGuard() { g_lock.clear(std::memory_order_release); }
};

[[noreturn]] void Fatal(const char* what) {
    std::fputs("small-block pool: ", stderr);
    std::fputs(what, stderr);
    std::fputs("\n", stderr);
    std::abort();
}

// Under AddressSanitizer the pool's free blocks are poisoned and a block handed out is
// addressable for the requested size only, so that a read past the request or after the
// release is reported like one on the heap.
void Poison(void* p, size_t size) {
#if NUPIRA_ASAN
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

void Unpoison(void* p, size_t size) {
#if NUPIRA_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

// Needs the lock held. The stack is filled in ascending order and popped from the end, so the
// first block handed out is number 4095.
void InitLocked() {
    Poison(g_pool, kPoolBytes);
    for (int i = 0; i < kSmallBlockCount; ++i) g_free[i] = i;
    g_freeCount = kSmallBlockCount;
    g_initialised = true;
}

bool InPool(const void* p) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    const uintptr_t base = reinterpret_cast<uintptr_t>(g_pool);
    return a >= base && a < base + kPoolBytes;
}

// Returns null when the pool is exhausted and leaves the fallback to Allocate. Block 3 starts at
// g_pool + 48; the array's 16-byte alignment therefore holds for every block.
void* PoolTake(size_t size) {
    LockGuard lock;
    if (!g_initialised) InitLocked();
    if (g_freeCount == 0) return nullptr;
    const int32_t n = g_free[--g_freeCount];
    g_inUse[n] = true;
    unsigned char* p = g_pool + size_t(n) * kSmallBlockSize;
    Unpoison(p, size);
    return p;
}

// False when p is not a pool block (it belongs to the heap).
bool PoolGive(void* p) {
    if (!InPool(p)) return false;
    // These checks need no lock, since they depend on the address alone. Offset 48 is block 3;
    // offset 50 leaves a remainder of 2 and aborts.
    const size_t offset = size_t(static_cast<unsigned char*>(p) - g_pool);
    if (offset % kSmallBlockSize != 0) Fatal("release of a pointer inside a block");
    const int32_t n = int32_t(offset / kSmallBlockSize);
    LockGuard lock;
    if (!g_inUse[n] || g_freeCount >= kSmallBlockCount) Fatal("double release of a block");
    g_inUse[n] = false;
    g_free[g_freeCount++] = n;
    // Must happen before the lock is released: otherwise another thread could take the block and
    // then have it poisoned while in use.
    Poison(p, kSmallBlockSize);
    return true;
}

void* HeapAlloc(size_t size) {
    for (;;) {
        // malloc(0) may return null, which would look like a failure here. On a real failure the
        // new-handler gets a chance to free memory before the next try; without a handler the loop
        // ends in bad_alloc.
        if (void* p = std::malloc(size ? size : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AlignedAlloc(size_t size, std::align_val_t al) {
    size_t align = size_t(al);
    if (align < sizeof(void*)) align = sizeof(void*);
    if (size > SIZE_MAX - align) throw std::bad_alloc();
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
    // become 128. The check above keeps the addition from wrapping.
    const size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    for (;;) {
        if (void* p = std::aligned_alloc(align, rounded)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* Allocate(size_t size) {
    if (size <= kSmallBlockSize) {
        if (void* p = PoolTake(size)) return p;
    }
    return HeapAlloc(size);
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    if (!PoolGive(p)) std::free(p);
}

}  // namespace

bool SmallBlockPoolEnabled() { return true; }
bool SmallBlockPoolOwns(const void* p) { return InPool(p); }
int SmallBlockPoolFreeCount() {
    LockGuard lock;
    return g_initialised ? g_freeCount : kSmallBlockCount;
}

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        // The catch also covers an exception thrown by the new-handler, which must not leave a
        // noexcept function.
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t al) { return AlignedAlloc(size, al); }
void* operator new[](size_t size, std::align_val_t al) { return AlignedAlloc(size, al); }
void* operator new(size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return AlignedAlloc(size, al);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    try {
        return AlignedAlloc(size, al);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
// The aligned forms can share Release because memory from aligned_alloc is given back with free,
// as malloc's is.
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

#else  // the standard library's allocator stays in place

bool SmallBlockPoolEnabled() { return false; }
bool SmallBlockPoolOwns(const void*) { return false; }
int SmallBlockPoolFreeCount() { return 0; }

#endif
