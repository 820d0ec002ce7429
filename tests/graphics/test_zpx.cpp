// zpx pictures: header checks against the file length, raw and packed pixels, the key and flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/zpx.h"
#include "test_load_fixtures.h"

namespace {

std::vector<uint8_t> Header(uint32_t w, uint32_t h, uint32_t packing, uint32_t size) {
    std::vector<uint8_t> v;
    fixture::Put32(v, 0xDEADBEEF);
    fixture::Put32(v, w);
    fixture::Put32(v, h);
    fixture::Put32(v, packing);
    fixture::Put32(v, size);
    fixture::Put32(v, 0x12345678);
    return v;
}

void Append32(std::vector<uint8_t>& v, uint32_t px) { fixture::Put32(v, px); }

class Zpx : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fixture::Scratch("zpx");
        CFile::SetStartupDirectory(dir_.string() + "/");
    }
    int LoadBytes(const std::string& name, const std::vector<uint8_t>& bytes, CDIB32& plane) {
        fixture::WriteFile(dir_ / name, bytes);
        return plane.Load(name.c_str(), false);
    }
    std::filesystem::path dir_;
};

TEST_F(Zpx, RawTwoByOneLoadsWithAlphaAndKey) {
    std::vector<uint8_t> f = Header(2, 1, 0, 8);
    Append32(f, 0x80112233);
    Append32(f, 0xFF445566);
    CDIB32 p;
    ASSERT_EQ(LoadBytes("a.zpx", f, p), 0);
    int w = 0, h = 0;
    p.GetSize(&w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_TRUE(p.IsLoaded());
    EXPECT_TRUE(p.HasAlpha());
    EXPECT_EQ(p.GetSurface()->GetColorKey(), 0x112233u);
    EXPECT_EQ(p.GetSurface()->GetPixel(0, 0), 0x80112233u);
    EXPECT_EQ(p.GetSurface()->GetPixel(1, 0), 0xFF445566u);
}

TEST_F(Zpx, BadFilesAnswerTheirCodes) {
    std::vector<uint8_t> px8 = Header(2, 1, 0, 8);
    Append32(px8, 1);
    Append32(px8, 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> v = Header(2, 1, 0, 9);
        Append32(v, 1);
        Append32(v, 2);
        v.push_back(3);
        cases.push_back({"size field 9 for 2x1", v, 3});
    }
    cases.push_back({"10-byte file", std::vector<uint8_t>(px8.begin(), px8.begin() + 10), 3});
    cases.push_back({"23-byte file", std::vector<uint8_t>(px8.begin(), px8.begin() + 23), 3});
    cases.push_back({"raw data shorter than the size field", std::vector<uint8_t>(px8.begin(), px8.end() - 1), 3});
    cases.push_back({"width 0", Header(0, 1, 0, 0), 2});
    cases.push_back({"negative height", Header(2, uint32_t(-1), 0, 0), 2});
    // 65536 x 65536 x 4 wraps to 0 in 32 bits; the side cap refuses it before any allocation.
    cases.push_back({"sides whose byte count wraps", Header(65536, 65536, 0, 0), 2});
    cases.push_back({"side beyond the cap", Header(platform::kMaxPictureSide + 1, 1, 0, 0), 2});
    // 16384 x 16384 with no data: refused from the header, before a 1 GiB surface is made.
    cases.push_back({"24 bytes declaring 16384 x 16384", Header(16384, 16384, 0, 0), 2});
    cases.push_back({"sides within the cap, pixels beyond the limit", Header(4097, 4096, 0, 0), 2});
    {
        std::vector<uint8_t> v = Header(16384, 16384, 1, 16384u * 16384u * 4u);
        v.push_back(0x00);
        v.push_back(0x00);
        cases.push_back({"26-byte packed 16384 x 16384", v, 2});
    }
    {
        // 4096 x 4096 fits the limits, but two stored bytes cannot unpack to 64 MiB.
        std::vector<uint8_t> v = Header(4096, 4096, 1, 4096u * 4096u * 4u);
        v.push_back(0x00);
        v.push_back(0x00);
        cases.push_back({"packed stream too short for the picture", v, 3});
    }
    {
        std::vector<uint8_t> v = Header(2, 2, 0, 4);
        Append32(v, 0xFF010203);
        cases.push_back({"raw data shorter than the picture", v, 3});
    }
    cases.push_back({"raw 4096 x 4096 with no data", Header(4096, 4096, 0, 0), 3});
    {
        // A size field far beyond 100 x 100 x 4.
        std::vector<uint8_t> v = Header(100, 100, 0, 0xFFFFFFFFu);
        cases.push_back({"size field beyond w*h*4", v, 3});
    }
    {
        // Packed: one flag byte promising literals, then the stream ends.
        std::vector<uint8_t> v = Header(2, 1, 1, 8);
        v.push_back(0xFF);
        v.push_back(0x01);
        v.push_back(0x02);
        cases.push_back({"LZSS stream ending early", v, 3});
    }
    {
        std::vector<uint8_t> v = Header(2, 1, 1, 8);
        v.push_back(0x00);
        v.push_back(0xEE);  // a reference cut after its first byte
        cases.push_back({"LZSS reference cut in half", v, 3});
    }
    int n = 0;
    for (const Case& c : cases) {
        CDIB32 p;
        EXPECT_EQ(LoadBytes("bad" + std::to_string(n++) + ".zpx", c.bytes, p), c.expected) << c.what;
        EXPECT_FALSE(p.IsLoaded()) << c.what;
    }
    CDIB32 missing;
    EXPECT_EQ(missing.Load("missing.zpx", false), 1);
}

TEST_F(Zpx, PackedPicturesUnpackExactly) {
    // A hand-made stream: literal 0x11, then a reference to it repeating over 7 bytes.
    std::vector<uint8_t> f = Header(2, 1, 1, 8);
    f.push_back(0x01);  // item 0 literal, item 1 reference
    f.push_back(0x11);
    f.push_back(0xEE);  // ring position 0xFEE = 4078, where the literal went
    f.push_back(0xF4);  // high nibble 0xF, length 4 + 3 = 7
    CDIB32 hand;
    ASSERT_EQ(LoadBytes("hand.zpx", f, hand), 0);
    EXPECT_EQ(hand.GetSurface()->GetPixel(0, 0), 0x11111111u);
    EXPECT_EQ(hand.GetSurface()->GetPixel(1, 0), 0x11111111u);

    // Our own encoder's output over a patterned picture, and its early-ending prefix.
    const int w = 13, h = 7;
    std::vector<uint32_t> pixels(w * h);
    for (int i = 0; i < w * h; ++i) pixels[i] = (i % 11 == 0) ? uint32_t(i * 0x01030507u) : ((i / 3) % 4) * 0x11223344u;
    const std::vector<uint8_t> packed = EncodeZpx(pixels.data(), w, h, true);
    ASSERT_LT(packed.size(), kZpxHeaderSize + size_t(w * h * 4));
    CDIB32 p;
    ASSERT_EQ(LoadBytes("packed.zpx", packed, p), 0);
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(p.GetSurface()->GetPixel(i % w, i / w), pixels[i]) << i;
    CDIB32 cut;
    EXPECT_EQ(LoadBytes("cut.zpx", std::vector<uint8_t>(packed.begin(), packed.end() - 3), cut), 3);
}

TEST_F(Zpx, PixelsBeyondTheSizeFieldAreZero) {
    std::vector<uint8_t> f = Header(2, 2, 0, 4);
    Append32(f, 0xFF010203);
    for (int i = 0; i < 3; ++i) Append32(f, 0xFFEEEEEE);  // held by the file, beyond the size field
    CDIB32 p;
    ASSERT_EQ(LoadBytes("short.zpx", f, p), 0);
    EXPECT_EQ(p.GetSurface()->GetPixel(0, 0), 0xFF010203u);
    EXPECT_EQ(p.GetSurface()->GetPixel(1, 0), 0u);
    EXPECT_EQ(p.GetSurface()->GetPixel(0, 1), 0u);
    EXPECT_EQ(p.GetSurface()->GetPixel(1, 1), 0u);
}

TEST_F(Zpx, AFailedLoadReleasesTheSurface) {
    std::vector<uint8_t> good = Header(1, 1, 0, 4);
    Append32(good, 0xFF123456);
    // Packed, 2 x 1: the stream promises literals and ends after one byte.
    std::vector<uint8_t> cut = Header(2, 1, 1, 8);
    cut.push_back(0xFF);
    cut.push_back(0x01);
    CDIB32 p;
    ASSERT_EQ(LoadBytes("good.zpx", good, p), 0);
    EXPECT_EQ(LoadBytes("cut.zpx", cut, p), 3);
    int w = -1, h = -1;
    p.GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(p.GetSurface()->GetPtr(), nullptr);
    EXPECT_FALSE(p.HasAlpha());
}

TEST_F(Zpx, TheExtensionAloneSelectsTheReader) {
    std::vector<uint8_t> f = Header(1, 1, 0, 4);
    Append32(f, 0x7F0A0B0C);
    CDIB32 upper;
    EXPECT_EQ(LoadBytes("A.ZPX", f, upper), 0);
    EXPECT_TRUE(upper.HasAlpha());
    CDIB32 named_bmp;
    EXPECT_NE(LoadBytes("a.bmp", f, named_bmp), 0);
    EXPECT_FALSE(named_bmp.IsLoaded());
}

}  // namespace
