#pragma once
#include <cstdint>

// Plain rectangle, size and point records used by planes and blits.
// A rectangle covers [left, right) x [top, bottom).
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};
