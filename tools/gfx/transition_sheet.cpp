// The contact sheet of one transition: phases 0, 16, ..., 240 of effect N drawing NEW over OLD,
// four frames a row at half size, read left to right and top to bottom.
#include "transition_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "graphics/dib32.h"
#include "graphics/transition.h"
#include "platform/picture.h"

namespace {

constexpr int kColumns = 4;
// Must stay a multiple of kColumns: the row count is a whole division, and a leftover frame would
// be written past the sheet.
constexpr int kFrames = 16;
constexpr int kGap = 4;
constexpr uint32_t kBackground = 0x303030;

bool ParseInt(const std::string& s, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // An empty string also leaves `end` on a terminator, hence its own test. Trailing text such as
  // "12x" fails, and the range catches strtol's clamped overflow before the cast to int.
  if (s.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
  *out = static_cast<int>(v);
  return true;
}

// The average of each 2 x 2 block of the frame, at (ox, oy) of the sheet.
void PutHalf(const CDIB32Base& frame, std::vector<uint32_t>& sheet, int sheet_w, int ox, int oy) {
  // An odd last row or column is dropped. Nothing is clipped here, so the caller must leave room
  // for the half-size frame.
  const int w = frame.Width() / 2, h = frame.Height() / 2;
  for (int y = 0; y < h; ++y) {
    const uint32_t* a = frame.Row(2 * y);
    const uint32_t* b = frame.Row(2 * y + 1);
    uint32_t* out = sheet.data() + static_cast<size_t>(oy + y) * sheet_w + ox;
    for (int x = 0; x < w; ++x) {
      const uint32_t p[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
      uint32_t v = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sum = 0;
        for (uint32_t q : p) sum += (q >> shift) & 0xFF;
        // Adding 2 rounds to nearest: 0, 0, 1, 1 sums to 2 and gives 1. The largest sum, 1020,
        // gives 255, so no channel carries into the next.
        v |= ((sum + 2) / 4) << shift;
      }
      out[x] = v;
    }
  }
}

}  // namespace

int TransitionSheet(const std::vector<std::string>& args) {
  int effect = 0, mode = 0;
  if (args.size() != 4 && !(args.size() == 6 && args[4] == "--mode")) {
    std::fprintf(stderr, "usage: gfx transition N OLD NEW OUT.bmp [--mode 0-3]\n");
    return 2;
  }
  // The name lookup doubles as the range check, so the name printed at the end is not null.
  if (!ParseInt(args[0], &effect) || TransitionName(effect) == nullptr) {
    std::fprintf(stderr, "gfx: transition number %s is not 0 to %d\n", args[0].c_str(), kTransitionCount - 1);
    return 1;
  }
  if (args.size() == 6 && (!ParseInt(args[5], &mode) || mode < 0 || mode > 3)) {
    std::fprintf(stderr, "gfx: mode %s is not 0 to 3\n", args[5].c_str());
    return 1;
  }
  CDIB32 old_picture, new_picture;
  for (auto [picture, name] : {std::pair{&old_picture, &args[1]}, std::pair{&new_picture, &args[2]}}) {
    const int r = picture->Load(name->c_str(), false);
    if (r != 0) {
      std::fprintf(stderr, "gfx: %s: load result %d (names are read inside the current folder)\n",
                   name->c_str(), r);
      return 1;
    }
  }
  int w = 0, h = 0;
  old_picture.GetSize(&w, &h);
  // Halving a side below 2 would leave an empty cell.
  if (w < 2 || h < 2) {
    std::fprintf(stderr, "gfx: %s is too small for a sheet\n", args[1].c_str());
    return 1;
  }
  const int cell_w = w / 2, cell_h = h / 2;
  const int rows = kFrames / kColumns;
  // Gaps surround the cells as well as separate them: a 640 × 480 OLD gives 4 * 320 + 5 * 4 = 1300
  // by 980.
  const int sheet_w = kColumns * cell_w + (kColumns + 1) * kGap;
  const int sheet_h = rows * cell_h + (rows + 1) * kGap;
  std::vector<uint32_t> sheet(static_cast<size_t>(sheet_w) * sheet_h, kBackground);
  CDIB32 frame;
  if (frame.CreateSurface(w, h) != 0) {
    std::fprintf(stderr, "gfx: no surface of %dx%d\n", w, h);
    return 1;
  }
  for (int i = 0; i < kFrames; ++i) {
    // OLD is laid down afresh for each phase, or a frame would build on the previous one's result.
    frame.BltOpaque(&old_picture, 0, 0, nullptr, nullptr, nullptr);
    DrawTransition(effect, &frame, &new_picture, 0, 0, i * 16, mode);
    // Column from the remainder, row from the quotient: with 320 × 240 cells, frame 6 goes to
    // column 2, row 1, at (652, 248).
    PutHalf(*frame.GetSurface(), sheet, sheet_w, kGap + (i % kColumns) * (cell_w + kGap),
            kGap + (i / kColumns) * (cell_h + kGap));
  }
  if (platform::SaveBmp24(args[3].c_str(), sheet.data(), sheet_w, sheet_h) != 0) {
    std::fprintf(stderr, "gfx: cannot write %s\n", args[3].c_str());
    return 1;
  }
  std::printf("%s: effect %d (%s), phases 0 to 240 by 16, mode %d\n", args[3].c_str(), effect,
              TransitionName(effect), mode);
  return 0;
}
