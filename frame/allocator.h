#pragma once
#include <cstddef>

// The global operator new/delete (every form) serve requests of up to 16 bytes from a static
// pool of 4,096 blocks with a LIFO stack of free block numbers; larger requests, requests that
// find the pool empty and over-aligned requests go to the C heap. Release decides pool or heap
// from the address. Throwing forms never return null (std::bad_alloc); a block released twice
// aborts. The pool is replaced only when NUPIRA_POOL is 1. Under AddressSanitizer free blocks
// are poisoned and a block is addressable for the requested size only.
//
// These functions look at the pool for tests and diagnostics.

constexpr size_t kSmallBlockSize = 16;
constexpr int kSmallBlockCount = 4096;

// True when the pool replaces the global operator new.
bool SmallBlockPoolEnabled();
// True when p is a block of the pool.
bool SmallBlockPoolOwns(const void* p);
// Blocks currently free in the pool (all of them before the first request).
int SmallBlockPoolFreeCount();
