// Loading BMP and system-decoded pictures into memory and DIB-section planes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/graphic_loader.h"
#include "platform/picture.h"
#include "test_load_fixtures.h"

namespace {

// Writes picture files into a scratch folder, loads them by bare name and compares result codes
// and pixels. Most cases run on both plane kinds, memory and DIB section, and UseDIBSection has to
// be chosen before Load. Expected colours come from the same fixture formulas that wrote the file.
// The later tests call the BMP decoder directly, send a PNG through the system decoder and replace
// the factory that makes the decoders.
class Load : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fixture::Scratch("load");
        // Makes the scratch folder the startup directory, so the bare names passed to Load are
        // found there.
        CFile::SetStartupDirectory(dir_.string() + "/");
    }
    // Returns the result of Load, 0 for success. The file stays in the folder, so a test can load
    // it again by name into another plane.
    int LoadBytes(const std::string& name, const std::vector<uint8_t>& bytes, CDIB32& plane) {
        fixture::WriteFile(dir_ / name, bytes);
        return plane.Load(name.c_str(), false);
    }
    std::filesystem::path dir_;
};

// bitfields565 matters only at 16 bits, where false means 5-5-5.
struct Depth {
    int bpp;
    bool bitfields565;
};

TEST_F(Load, BmpAtEveryDepthWithOddWidths) {
    const Depth depths[] = {{1, false}, {4, false}, {8, false}, {16, false}, {16, true}, {24, false}, {32, false}};
    // Odd widths force padding, as BMP rows fill up to four bytes: three pixels at 24 bits are 9
    // bytes in a 12-byte row. Below 8 bits they also end in the middle of a byte.
    const int widths[] = {1, 3, 5, 7, 9};
    for (const Depth& d : depths) {
        for (int w : widths) {
            for (bool dib : {false, true}) {
                const int h = 3;
                const std::string what = "bpp " + std::to_string(d.bpp) + (d.bitfields565 ? " 565" : "") +
                                         " width " + std::to_string(w) + (dib ? " dib" : " memory");
                CDIB32 p;
                p.GetSurface()->UseDIBSection(dib);
                ASSERT_EQ(LoadBytes("p.bmp", fixture::Bmp(w, h, d.bpp, d.bitfields565), p), 0) << what;
                int pw = 0, ph = 0;
                p.GetSize(&pw, &ph);
                ASSERT_EQ(pw, w) << what;
                ASSERT_EQ(ph, h) << what;
                EXPECT_TRUE(p.IsLoaded()) << what;
                // Holds at 32 bits too, although the fixture writes 0x7F into each pixel's fourth
                // byte; the comparison below then expects that byte to be dropped.
                EXPECT_FALSE(p.HasAlpha()) << what;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        ASSERT_EQ(p.GetSurface()->GetPixel(x, y), fixture::Expected(d.bpp, d.bitfields565, x, y))
                            << what << " at " << x << "," << y;
                    }
                }
                // Loading sets the colour key to the top left pixel.
                EXPECT_EQ(p.GetSurface()->GetColorKey(), fixture::Expected(d.bpp, d.bitfields565, 0, 0)) << what;
            }
        }
    }
}

TEST_F(Load, RunLengthBmpDecodes) {
    // 4 x 2, 8 bits, RLE8: bottom row four of index 1, top row two of 2 and two of 3.
    std::vector<uint8_t> rle = {4, 1, 0, 0, 2, 2, 2, 3, 0, 1};
    std::vector<uint8_t> v = {'B', 'M'};
    // The pixels follow the 14-byte file header, the 40-byte info header and four palette entries
    // of 4 bytes, so they start at 70.
    const uint32_t off = 14 + 40 + 4 * 4;
    fixture::Put32(v, off + uint32_t(rle.size()));
    fixture::Put32(v, 0);
    fixture::Put32(v, off);
    fixture::Put32(v, 40);
    fixture::Put32(v, 4);
    fixture::Put32(v, 2);
    fixture::Put16(v, 1);
    fixture::Put16(v, 8);
    // Compression 1 is RLE8. In the data a count and an index form a run, 0 0 ends a row and 0 1
    // ends the picture.
    fixture::Put32(v, 1);
    fixture::Put32(v, uint32_t(rle.size()));
    fixture::Put32(v, 0);
    fixture::Put32(v, 0);
    fixture::Put32(v, 4);
    fixture::Put32(v, 0);
    const uint32_t pal[4] = {0x000000, 0x112233, 0x445566, 0x778899};
    // Little-endian order turns 0x00RRGGBB into blue, green, red, zero, the order of a BMP palette
    // entry.
    for (uint32_t c : pal) fixture::Put32(v, c);
    v.insert(v.end(), rle.begin(), rle.end());
    CDIB32 p;
    ASSERT_EQ(LoadBytes("rle.bmp", v, p), 0);
    // Rows are stored bottom-up, so the first run in the data shows up at y = 1.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(p.GetSurface()->GetPixel(x, 1), 0x112233u) << x;
    EXPECT_EQ(p.GetSurface()->GetPixel(0, 0), 0x445566u);
    EXPECT_EQ(p.GetSurface()->GetPixel(3, 0), 0x778899u);
    // The palette flag changes nothing: there are no palette modes.
    CDIB32 dib;
    dib.GetSurface()->UseDIBSection(true);
    ASSERT_EQ(dib.Load("rle.bmp", true), 0);
    EXPECT_EQ(dib.GetSurface()->GetPixel(3, 0), 0x778899u);
}

TEST_F(Load, TopDownBmpIsRefused) {
    CDIB32 memory;
    // The negative height field marks the rows as top-down. Both plane kinds refuse the file, but
    // with different codes: 1 for memory, 3 for a DIB section.
    EXPECT_EQ(LoadBytes("td.bmp", fixture::Bmp(3, 2, 24, false, -2), memory), 1);
    CDIB32 dib;
    dib.GetSurface()->UseDIBSection(true);
    EXPECT_EQ(dib.Load("td.bmp", false), 3);
    EXPECT_FALSE(dib.IsLoaded());
}

// Damaged or hostile BMP files: refused with 1 on both plane kinds, never read out of bounds.
TEST_F(Load, DamagedBmpIsRefused) {
    // 5 x 4 at 24 bits has rows of 16 bytes, so the intact file is 54 + 64 = 118 bytes long. Each
    // case below damages one thing in it.
    const std::vector<uint8_t> good = fixture::Bmp(5, 4, 24);
    auto with32 = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> v = good;
        // Overwrites four bytes in little-endian order. At offset 28 this covers the 16-bit depth
        // and the low half of the compression field, which stays 0.
        for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(value >> (8 * i));
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The cut at 53 bytes is one short of the two headers. A height of 0x4000 needs 16384 * 16 =
    // 262144 bytes of pixels, far more than the file holds, while the width 0xFFFFFFFB reads as
    // -5.
    std::vector<Case> cases = {
        {"truncated in the pixels", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"truncated in the header", std::vector<uint8_t>(good.begin(), good.begin() + 53)},
        {"no signature", with32(0, 0x00004D41)},
        {"bfOffBits past the end", with32(10, 0x7FFFFFF0)},
        {"bfOffBits inside the header", with32(10, 20)},
        {"biSize 12", with32(14, 12)},
        {"biSize past the end", with32(14, 100000)},
        {"width beyond the cap", with32(18, 100000)},
        {"width negative", with32(18, 0xFFFFFFFB)},
        {"height whose stride product is past the end", with32(22, 0x00004000)},
        {"height INT_MIN", with32(22, 0x80000000)},
        {"bit count 2", with32(28, 2)},
        {"unknown compression", with32(30, 7)},
    };
    {
        std::vector<uint8_t> pal = fixture::Bmp(5, 4, 8);
        // The colour count sits 32 bytes into the info header, at 14 + 32 = 46. 100000 entries of
        // 4 bytes would need 400000 bytes.
        for (int i = 0; i < 4; ++i) pal[46 + i] = uint8_t(100000u >> (8 * i));  // biClrUsed
        cases.push_back({"colour table longer than the file", pal});
    }
    int n = 0;
    for (const Case& c : cases) {
        for (bool dib : {false, true}) {
            // A new plane for each case, so a loaded state cannot carry over from the one before.
            CDIB32 p;
            p.GetSurface()->UseDIBSection(dib);
            EXPECT_EQ(LoadBytes("bad" + std::to_string(n++) + ".bmp", c.bytes, p), 1) << c.what << (dib ? " dib" : "");
            EXPECT_FALSE(p.IsLoaded()) << c.what;
        }
    }
    CDIB32 missing;
    EXPECT_EQ(missing.Load("missing.bmp", false), 1);
}

TEST_F(Load, BmpDecoderTakesOnlyBmpFiles) {
    CGraphicLoader loader;
    // The signature is right but the headers are absent; the next buffer is long enough but has no
    // signature.
    std::vector<uint8_t> tiny = {'B', 'M', 0, 0};
    EXPECT_EQ(loader.DecodeBmpMemory(tiny.data(), tiny.size()), 1);
    std::vector<uint8_t> other(100, 'x');
    EXPECT_EQ(loader.DecodeBmpMemory(other.data(), other.size()), 1);
    // Neither attempt above decoded anything, so there is no size to report.
    EXPECT_EQ(loader.GetImageSize(nullptr, nullptr), 1);
    const std::vector<uint8_t> good = fixture::Bmp(3, 2, 8);
    ASSERT_EQ(loader.DecodeBmpMemory(good.data(), good.size()), 0);
    int w = 0, h = 0;
    EXPECT_EQ(loader.GetImageSize(&w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    SPaletteEntry entries[256];
    ASSERT_EQ(loader.GetPaletteEntries(entries), 0);
    // Entry 3 carries its own index and the explicit flag. The picture's colours start ten places
    // on: colour 1 is found at entry 11.
    EXPECT_EQ(entries[3].flags, kPcExplicit);
    EXPECT_EQ(entries[3].red, 3);
    const uint32_t c = fixture::PaletteColour(1);
    EXPECT_EQ(entries[11].red, uint8_t(c >> 16));
    EXPECT_EQ(entries[11].flags, kPcReserved | kPcNoCollapse);
    const std::vector<uint8_t> deep = fixture::Bmp(3, 2, 24);
    ASSERT_EQ(loader.DecodeBmpMemory(deep.data(), deep.size()), 0);
    // A 24-bit picture has no palette, which has a code of its own, 2.
    EXPECT_EQ(loader.GetPaletteEntries(entries), 2);
}

TEST_F(Load, PngGoesThroughTheSystemDecoder) {
    // The alpha bytes differ on purpose, down to 0. The colours must come back unchanged and the
    // alpha must be dropped.
    const uint32_t pixels[6] = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF000001};
    std::vector<uint8_t> png;
    ASSERT_EQ(platform::EncodePng(pixels, 3, 2, png), 0);
    for (bool dib : {false, true}) {
        CDIB32 p;
        p.GetSurface()->UseDIBSection(dib);
        // Named .bmp on purpose: without "BM" the BMP decoder lets the next one try.
        ASSERT_EQ(LoadBytes("pic.bmp", png, p), 0);
        int w = 0, h = 0;
        p.GetSize(&w, &h);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_FALSE(p.HasAlpha());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p.GetSurface()->GetPixel(i % 3, i / 3), pixels[i] & 0xFFFFFF) << i;
    }
    CDIB32 q;
    EXPECT_EQ(LoadBytes("q.png", png, q), 0);
    // A file no decoder knows.
    CDIB32 unknown;
    EXPECT_EQ(LoadBytes("u.xyz", std::vector<uint8_t>(3000, 7), unknown), 1);
}

// Every decoder comes from the process-wide factory, so another decoder class can take its place.
TEST_F(Load, DecodersComeFromTheFactory) {
    struct Counting : Factory<CGraphicLoader> {
        int made = 0;
        CGraphicLoader* Create() override {
            ++made;
            return new CGraphicLoader;
        }
    };
    Counting counting;
    // The factory is global while counting is a local object, so a lasting one has to replace it
    // before the test ends.
    GraphicLoaderFactory().Set(&counting, false);
    fixture::WriteFile(dir_ / "f.bmp", fixture::Bmp(2, 2, 24));
    CDIB32 memory, dib;
    dib.GetSurface()->UseDIBSection(true);
    // These checks are EXPECT and not ASSERT, so a failure does not return early and skip the
    // replacement at the end.
    EXPECT_EQ(memory.Load("f.bmp", false), 0);
    EXPECT_EQ(dib.Load("f.bmp", false), 0);
    // One decoder for each Load, on either plane kind.
    EXPECT_EQ(counting.made, 2);
    GraphicLoaderFactory().Set(new Factory<CGraphicLoader>, true);
}

}  // namespace
