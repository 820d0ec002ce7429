#pragma once
// LZSS unpacking bounded by the packed length (the zpx reader's use).
#include <cstddef>
#include <cstdint>

// Unpacks `length` bytes into dest from src_len packed bytes: 0 done, 1 the stream ended early.
int ZpxUnpackLzss(const uint8_t* src, size_t src_len, uint8_t* dest, size_t length);
