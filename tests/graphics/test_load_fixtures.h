#pragma once
// Picture fixtures written by the tests: BMP files at every depth, and a scratch folder that
// serves as the startup directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fixture {

inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// The colour the fixture pictures have at (x, y), as 0x00RRGGBB, for a palette picture of
// 2^bpp colours: the index is (x + 2y) mod colours; the palette entry k is a fixed mix of k.
inline uint32_t PaletteColour(int k) {
    return (uint32_t((k * 37 + 11) & 0xFF) << 16) | (uint32_t((k * 91 + 5) & 0xFF) << 8) | uint32_t((k * 53) & 0xFF);
}
inline int PaletteIndex(int x, int y, int bpp) { return (x + 2 * y) % (1 << bpp); }

// Direct-colour fixture value at (x, y), 0x00RRGGBB.
inline uint32_t DirectColour(int x, int y) {
    return (uint32_t((x * 40 + y * 3) & 0xFF) << 16) | (uint32_t((y * 50 + 7) & 0xFF) << 8) |
           uint32_t((x * 13 + y * 17) & 0xFF);
}

// What a 16-bit pixel of DirectColour decodes to: each channel of n bits v becomes
// v * 255 / (2^n - 1), truncated.
inline uint32_t Widen(uint32_t v, uint32_t max) { return v * 255 / max; }
inline uint32_t Expand555(uint32_t c) {
    const uint32_t r = (c >> 19) & 31, g = (c >> 11) & 31, b = (c >> 3) & 31;
    return (Widen(r, 31) << 16) | (Widen(g, 31) << 8) | Widen(b, 31);
}
inline uint32_t Expand565(uint32_t c) {
    const uint32_t r = (c >> 19) & 31, g = (c >> 10) & 63, b = (c >> 3) & 31;
    return (Widen(r, 31) << 16) | (Widen(g, 63) << 8) | Widen(b, 31);
}

// The expected 0x00RRGGBB at (x, y) of a fixture written by Bmp() with this depth.
inline uint32_t Expected(int bpp, bool bitfields565, int x, int y) {
    if (bpp <= 8) return PaletteColour(PaletteIndex(x, y, bpp));
    if (bpp == 16) return bitfields565 ? Expand565(DirectColour(x, y)) : Expand555(DirectColour(x, y));
    return DirectColour(x, y);
}

// A BMP file of w × h at bpp (1, 4, 8, 16, 24, 32), rows bottom-up unless `height_field` says
// otherwise; bitfields565 writes a 16-bit BI_BITFIELDS file with 5-6-5 masks.
inline std::vector<uint8_t> Bmp(int w, int h, int bpp, bool bitfields565 = false, int height_field = 0) {
    if (height_field == 0) height_field = h;
    const int colours = bpp <= 8 ? (1 << bpp) : 0;
    const uint32_t masks = bitfields565 ? 12 : 0;
    const uint32_t stride = uint32_t(((w * bpp + 31) / 32) * 4);
    const uint32_t off = 14 + 40 + masks + uint32_t(colours) * 4;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, off + stride * uint32_t(h));
    Put32(v, 0);
    Put32(v, off);
    Put32(v, 40);
    Put32(v, uint32_t(w));
    Put32(v, uint32_t(height_field));
    Put16(v, 1);
    Put16(v, uint32_t(bpp));
    Put32(v, bitfields565 ? 3u : 0u);
    Put32(v, stride * uint32_t(h));
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, uint32_t(colours));
    Put32(v, 0);
    if (bitfields565) {
        Put32(v, 0xF800);
        Put32(v, 0x07E0);
        Put32(v, 0x001F);
    }
    for (int k = 0; k < colours; ++k) {
        const uint32_t c = PaletteColour(k);
        v.push_back(uint8_t(c));
        v.push_back(uint8_t(c >> 8));
        v.push_back(uint8_t(c >> 16));
        v.push_back(0);
    }
    for (int row = 0; row < h; ++row) {
        const int y = height_field > 0 ? h - 1 - row : row;
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < w; ++x) {
            if (bpp <= 8) {
                const int idx = PaletteIndex(x, y, bpp);
                const int bit = x * bpp;
                line[bit / 8] |= uint8_t(idx << (8 - bpp - bit % 8));
            } else {
                const uint32_t c = DirectColour(x, y);
                if (bpp == 16) {
                    const uint32_t r = (c >> 19) & 31, b = (c >> 3) & 31;
                    const uint32_t p = bitfields565 ? ((r << 11) | (((c >> 10) & 63) << 5) | b)
                                                    : ((r << 10) | (((c >> 11) & 31) << 5) | b);
                    line[x * 2] = uint8_t(p);
                    line[x * 2 + 1] = uint8_t(p >> 8);
                } else {
                    const int n = bpp / 8;
                    line[x * n] = uint8_t(c);
                    line[x * n + 1] = uint8_t(c >> 8);
                    line[x * n + 2] = uint8_t(c >> 16);
                    if (n == 4) line[x * n + 3] = 0x7F;  // a stray byte the loader must drop
                }
            }
        }
        v.insert(v.end(), line.begin(), line.end());
    }
    return v;
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    WriteFile(p, std::vector<uint8_t>(text.begin(), text.end()));
}

// The running test program's own folder under the build folder's test_scratch (wherever the
// program runs from), removed when the program ends: two runs of one test (two ctest runs in one
// build) never meet each other's files, nor a plug-in another process has loaded.
inline const std::filesystem::path& ProcessScratch() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::random_device rd;
            char token[24];
            std::snprintf(token, sizeof token, "run-%08x%08x", unsigned(rd()), unsigned(rd()));
            path = std::filesystem::path(NUPIRA_BINARY_DIR) / "test_scratch" / token;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A fresh scratch folder under the build directory, named after the test.
inline std::filesystem::path Scratch(const std::string& name) {
    // One folder per test and process: tests run in parallel processes.
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = t ? std::string(t->test_suite_name()) + "." + t->name() : "none";
    const std::filesystem::path p = ProcessScratch() / (name + "-" + test);
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p;
}

}  // namespace fixture
