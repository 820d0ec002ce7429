// What the tools that run a screen share: a bounded number from the command line and the
// presented frame written as a picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/dib_draw.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace tool {

// A decimal number within lo-hi: false for anything else.
inline bool Number(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// The frame last presented (headless) or the screen's back buffer as DIR/frameNNNNN.bmp; false
// (with a line on stderr naming the tool) when it cannot be written.
inline bool WriteFrameShot(CDIBDraw& screen, const std::string& dir, int frame, const char* tool_name) {
    const uint32_t* pixels = nullptr;
    std::vector<uint32_t> copy;
    if (platform::IsHeadless() && platform::HeadlessLastFrame().size() == 640u * 480u) {
        pixels = platform::HeadlessLastFrame().data();
    } else if (screen.GetBackBuffer()) {
        CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
        copy.assign(s->GetPtr(), s->GetPtr() + size_t(s->Width()) * s->Height());
        for (uint32_t& v : copy) v &= 0xFFFFFF;
        pixels = copy.data();
    }
    char name[64];
    std::snprintf(name, sizeof name, "/frame%05d.bmp", frame);
    const std::string path = dir + name;
    if (pixels && platform::SaveBmp24(path.c_str(), pixels, 640, 480) == 0) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", tool_name, path.c_str());
    return false;
}

}  // namespace tool
