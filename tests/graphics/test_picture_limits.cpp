// Picture sizes read from every format's headers before decoding, the per-picture limits, the
// budget a sprite file's planes share, and plug-in blocks read only within their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/graphic_loader.h"
#include "graphics/sprite.h"
#include "platform/picture.h"
#include "test_load_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Appends x with its most significant byte first, the order PNG uses for its numbers: 6 becomes 00
// 00 00 06.
void PutBe32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}
// Overwrites four bytes in place, high byte first. The vector must already reach at + 3, since
// nothing here grows it or checks the index.
void SetBe32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * (3 - i)));
}

// Encodes a single opaque colour, which gives a complete PNG that the cases below can cut or
// patch. A failed encode marks the test as failed but still returns whatever out holds.
std::vector<uint8_t> Png(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0xFF336699u);
    std::vector<uint8_t> out;
    EXPECT_EQ(platform::EncodePng(px.data(), w, h, out), 0);
    return out;
}

// A PNG of 1 x 1 whose IHDR declares w x h (the CRC no longer matches; nothing gets that far).
std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h) {
    std::vector<uint8_t> v = Png(1, 1);
    // The IHDR data starts at byte 16, after the 8-byte signature, the 4-byte chunk length and the
    // 4-byte type. Width comes first, height follows at byte 20.
    SetBe32(v, 16, w);
    SetBe32(v, 20, h);
    return v;
}

// An 8-bit RLE BMP of w x h whose data is only the end-of-picture code: 1,080 bytes.
std::vector<uint8_t> Rle8Bmp(uint32_t w, uint32_t h) {
    std::vector<uint8_t> v = {'B', 'M'};
    // Both headers and a full table of 256 four-byte colours: 14 + 40 + 1,024 = 1,078, where the
    // pixel data starts. The two data bytes make up the 1,080 written as the file size.
    const uint32_t off = 14 + 40 + 256 * 4;
    fixture::Put32(v, off + 2);
    fixture::Put32(v, 0);
    fixture::Put32(v, off);
    fixture::Put32(v, 40);
    fixture::Put32(v, w);
    fixture::Put32(v, h);
    fixture::Put16(v, 1);
    fixture::Put16(v, 8);
    fixture::Put32(v, 1);  // RLE8
    fixture::Put32(v, 2);
    fixture::Put32(v, 0);
    fixture::Put32(v, 0);
    // Zero colours used means the full 256 for an 8-bit picture, so the table below must have all
    // its entries or the data offset would be wrong.
    fixture::Put32(v, 0);
    fixture::Put32(v, 0);
    for (int i = 0; i < 256; ++i) fixture::Put32(v, uint32_t(i) * 0x010101u);
    // Zero followed by one is the RLE code that ends the picture, so no pixel is stored however
    // large w and h are.
    v.push_back(0);
    v.push_back(1);
    return v;
}

// A GIF of one frame: the screen is sw x sh, the frame fw x fh (one 2-colour LZW block).
std::vector<uint8_t> Gif(uint32_t sw, uint32_t sh, uint32_t fw, uint32_t fh) {
    std::vector<uint8_t> v = {'G', 'I', 'F', '8', '9', 'a'};
    fixture::Put16(v, sw);
    fixture::Put16(v, sh);
    // 0x80 announces a global table of two colours, here black and white. The file is 19 bytes
    // long after this, which puts the frame separator at byte 19.
    v.insert(v.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    v.push_back(0x2C);
    fixture::Put16(v, 0);
    fixture::Put16(v, 0);
    fixture::Put16(v, fw);
    fixture::Put16(v, fh);
    // With a code size of 2 the codes are 3 bits wide. Read from the low bit up, 0x44 0x01 holds 4
    // (clear), 0 (one pixel) and 5 (end). The data stays the same whatever size the frame
    // declares.
    v.insert(v.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
    return v;
}

// JPEG headers only: SOI, an APP0 segment, then the frame header of w x h (or the scan first).
std::vector<uint8_t> JpegHeader(uint32_t w, uint32_t h, bool scan_first = false) {
    // SOI takes two bytes and the APP0 segment 18, so without a leading scan the frame header's
    // marker stands at byte 20.
    std::vector<uint8_t> v = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    if (scan_first) v.insert(v.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    // Height comes before width, each in two bytes with the high one first: 20000 is 0x4E20 and is
    // written as 4E 20.
    v.insert(v.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 0x01,
                       0x01, 0x11, 0x00});
    v.insert(v.end(), {0xFF, 0xD9});
    return v;
}

// A GIF of w x h over a 4-colour table, pixels colour[(x + 2y) % 4], LZW-coded with a clear code
// before every two pixels so that the codes stay 3 bits wide; rows in pass order when interlaced.
std::vector<uint8_t> GifPicture(int w, int h, bool interlaced, int transparent = -1) {
    static const uint32_t kColours[4] = {0x102030, 0xA0B0C0, 0xFF0000, 0x00FF7F};
    std::vector<uint8_t> v = {'G', 'I', 'F', '8', '9', 'a'};
    fixture::Put16(v, uint32_t(w));
    fixture::Put16(v, uint32_t(h));
    v.insert(v.end(), {0x81, 0, 0});
    for (uint32_t c : kColours) v.insert(v.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    // The extension must stand before the frame it applies to. Its flag 0x01 makes the colour
    // index near its end transparent. A negative argument leaves the block out, and then all
    // pixels are opaque.
    if (transparent >= 0) v.insert(v.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, uint8_t(transparent), 0x00});
    v.push_back(0x2C);
    fixture::Put16(v, 0);
    fixture::Put16(v, 0);
    fixture::Put16(v, uint32_t(w));
    fixture::Put16(v, uint32_t(h));
    v.push_back(interlaced ? 0x40 : 0x00);
    v.push_back(2);
    std::vector<int> rows;
    // The four GIF passes take every 8th row from 0, every 8th from 4, every 4th from 2 and every
    // 2nd from 1. For h = 11 the order is 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
    if (interlaced) {
        for (int y = 0; y < h; y += 8) rows.push_back(y);
        for (int y = 4; y < h; y += 8) rows.push_back(y);
        for (int y = 2; y < h; y += 4) rows.push_back(y);
        for (int y = 1; y < h; y += 2) rows.push_back(y);
    } else {
        for (int y = 0; y < h; ++y) rows.push_back(y);
    }
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int n = 0;
    // Packs 3-bit codes from the low bit up and moves out each full byte. The codes 4, 0, 1 give 4
    // + (1 << 6) = 0x44, with one bit left over in acc for the next byte.
    auto put = [&](int code) {
        acc |= uint32_t(code) << n;
        n += 3;
        while (n >= 8) {
            bytes.push_back(uint8_t(acc));
            acc >>= 8;
            n -= 8;
        }
    };
    int i = 0;
    for (int y : rows) {
        for (int x = 0; x < w; ++x, ++i) {
            // Code 4 is the clear code. The first pixel after it adds no table entry and the
            // second adds code 6; clearing then keeps the table from filling the 3-bit range with
            // code 7. The counter i runs on across rows, so a pair may straddle two rows when w is
            // odd.
            if (i % 2 == 0) put(4);
            put((x + 2 * y) % 4);
        }
    }
    // Code 5 ends the data. Up to seven bits can still be waiting in acc, and the last byte is
    // filled up with zero bits.
    put(5);
    if (n > 0) bytes.push_back(uint8_t(acc));
    // GIF data goes in blocks of at most 255 bytes, each led by its length. A 300 x 2 picture has
    // 600 pixels, 300 clears and one end code: 901 codes of 3 bits, or 338 bytes, split into 255
    // and 83.
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t len = std::min<size_t>(255, bytes.size() - at);
        v.push_back(uint8_t(len));
        v.insert(v.end(), bytes.begin() + long(at), bytes.begin() + long(at + len));
    }
    v.insert(v.end(), {0x00, 0x3B});
    return v;
}

// The colour expected at x, y, without alpha. The table and the formula must match those in
// GifPicture, or correct decodes would be reported as wrong.
uint32_t GifColour(int x, int y) {
    static const uint32_t kColours[4] = {0x102030, 0xA0B0C0, 0xFF0000, 0x00FF7F};
    return kColours[(x + 2 * y) % 4];
}

enum class Format { kBmp, kSystem };

struct SizeCase {
    const char* what;
    Format format;
    std::vector<uint8_t> bytes;
    // 0 when a size was found, 2 when the headers are broken or end too early. A size over the
    // limit still gives 0, because judging it is not the reader's job.
    int size_rc;  // what the header reader answers
    // Both are compared only when a reader or decoder answers 0, so the rows that expect a failure
    // leave them at 0.
    int width;
    int height;
    // 0 for a decoded picture and 1 for a refused one. A row with 1 must be refused by the loader
    // as well.
    int decoded;  // what the platform decoder answers; -1 not looked at
};

std::vector<SizeCase> SizeCases() {
    std::vector<SizeCase> c;
    c.push_back({"bmp 5 x 4", Format::kBmp, fixture::Bmp(5, 4, 24), 0, 5, 4, 0});
    // The header of a top-down bitmap holds a negative height. The size reported is still the
    // positive 2.
    c.push_back({"bmp top-down 3 x 2", Format::kBmp, fixture::Bmp(3, 2, 24, false, -2), 0, 3, 2, 0});
    c.push_back({"1,080-byte RLE8 bmp of 16384 x 16384", Format::kBmp, Rle8Bmp(16384, 16384), 0, 16384, 16384, 1});
    // Both sides are under 16384, so only the area refuses this one: 4097 x 4096 is 16,781,312
    // pixels against 4096 x 4096 = 16,777,216.
    c.push_back({"RLE8 bmp one pixel beyond the limit", Format::kBmp, Rle8Bmp(4097, 4096), 0, 4097, 4096, 1});
    {
        std::vector<uint8_t> v = fixture::Bmp(2, 2, 24);
        // Byte 14 is the low byte of the info header's size field, right after the 14-byte file
        // header.
        v[14] = 8;  // a header size no decoder knows
        c.push_back({"bmp header of 8 bytes", Format::kBmp, v, 2, 0, 0, 1});
    }
    c.push_back({"png 3 x 2", Format::kSystem, Png(3, 2), 0, 3, 2, 0});
    {
        // The signature, IHDR and a tRNS chunk's length and type: 41 bytes.
        std::vector<uint8_t> v = Png(1, 1);
        // Signature and IHDR chunk take 8 + 25 = 33 bytes. The tRNS chunk then promises six bytes
        // of data that never come.
        v.resize(33);
        PutBe32(v, 6);
        v.insert(v.end(), {'t', 'R', 'N', 'S'});
        EXPECT_EQ(v.size(), 41u);
        c.push_back({"41-byte png cut inside tRNS", Format::kSystem, v, 2, 0, 0, 1});
    }
    {
        std::vector<uint8_t> v = Png(2, 2);
        // IEND is the last chunk and has no data: length, type and CRC make 12 bytes. The size in
        // IHDR is intact here, yet the reader must answer 2, so it has to follow the chunks to the
        // end.
        v.resize(v.size() - 12);
        c.push_back({"png without IEND", Format::kSystem, v, 2, 0, 0, 1});
    }
    {
        std::vector<uint8_t> v = Png(2, 2);
        v.resize(v.size() - 1);
        c.push_back({"png cut inside IEND", Format::kSystem, v, 2, 0, 0, 1});
    }
    {
        std::vector<uint8_t> v = Png(2, 2);
        // Byte 8 holds the length of the first chunk. PNG allows lengths only up to 2^31 - 1.
        SetBe32(v, 8, 0x80000000u);
        c.push_back({"png chunk length beyond 2^31", Format::kSystem, v, 2, 0, 0, 1});
    }
    {
        std::vector<uint8_t> v = Png(2, 2);
        v[12] = 'X';
        c.push_back({"png whose first chunk is not IHDR", Format::kSystem, v, 2, 0, 0, 1});
    }
    c.push_back({"png declaring 16385 x 1", Format::kSystem, PngDeclaring(16385, 1), 0, 16385, 1, 1});
    // Each side alone would pass, but 25,000,000 pixels are over the area limit.
    c.push_back({"png declaring 5000 x 5000", Format::kSystem, PngDeclaring(5000, 5000), 0, 5000, 5000, 1});
    c.push_back({"png declaring width 0", Format::kSystem, PngDeclaring(0, 5), 2, 0, 0, 1});
    c.push_back({"gif 1 x 1", Format::kSystem, Gif(1, 1, 1, 1), 0, 1, 1, 0});
    // The screen and the frame declare their sizes separately. This row and the next make one of
    // them huge in turn, and the larger has to be reported both times.
    c.push_back({"gif frame of 65535 x 65535", Format::kSystem, Gif(1, 1, 65535, 65535), 0, 65535, 65535, 1});
    c.push_back({"gif screen of 65535 x 65535", Format::kSystem, Gif(65535, 65535, 1, 1), 0, 65535, 65535, 1});
    {
        std::vector<uint8_t> v = Gif(1, 1, 1, 1);
        // Twenty bytes end right after the frame separator, before any of the frame's position or
        // size.
        v.resize(20);
        c.push_back({"gif cut inside the frame header", Format::kSystem, v, 2, 0, 0, 1});
    }
    {
        std::vector<uint8_t> v = Gif(1, 1, 4, 4);
        // The last seven bytes are the frame flags, code size, block length, two data bytes,
        // terminator and trailer, so the code size is sixth from the end. GIF codes are at most 12
        // bits wide, which rules out 35.
        v[v.size() - 6] = 35;  // the LZW code size
        c.push_back({"gif frame with a code size of 35", Format::kSystem, v, 2, 0, 0, 1});
    }
    // There is no scan data behind this header, so only the size is checked and the decoder's
    // answer is left open.
    c.push_back({"jpeg header of 3 x 2", Format::kSystem, JpegHeader(3, 2), 0, 3, 2, -1});
    c.push_back({"jpeg declaring 20000 x 20000", Format::kSystem, JpegHeader(20000, 20000), 0, 20000, 20000, 1});
    c.push_back({"jpeg declaring 5000 x 5000", Format::kSystem, JpegHeader(5000, 5000), 0, 5000, 5000, 1});
    c.push_back({"jpeg with a scan before its frame header", Format::kSystem, JpegHeader(3, 2, true), 2, 0, 0, 1});
    c.push_back({"jpeg with height 0", Format::kSystem, JpegHeader(3, 0), 2, 0, 0, 1});
    {
        std::vector<uint8_t> v = JpegHeader(3, 2);
        // Twenty-four bytes keep the frame header's marker and length but none of its dimensions.
        v.resize(24);
        c.push_back({"jpeg cut inside its frame header", Format::kSystem, v, 2, 0, 0, 1});
    }
    return c;
}

// Runs each row through the header reader, the platform decoder and the loader, so the three
// cannot drift apart on what they accept. The checks do not stop the loop; the row's label tells
// which input failed.
TEST(PictureLimits, SizesComeFromTheHeadersAndBigPicturesAreRefused) {
    for (const SizeCase& c : SizeCases()) {
        int w = 0, h = 0;
        const int rc = c.format == Format::kBmp ? platform::ReadBmpSize(c.bytes.data(), c.bytes.size(), w, h)
                                                : platform::ReadSystemPictureSize(c.bytes.data(), c.bytes.size(), w, h);
        EXPECT_EQ(rc, c.size_rc) << c.what;
        if (rc == 0) {
            EXPECT_EQ(w, c.width) << c.what;
            EXPECT_EQ(h, c.height) << c.what;
        }
        platform::Picture pic;
        const int decoded = c.format == Format::kBmp ? platform::DecodeBmp(c.bytes.data(), c.bytes.size(), pic)
                                                     : platform::DecodeSystemPicture(c.bytes.data(), c.bytes.size(), pic);
        if (c.decoded >= 0) {
            EXPECT_EQ(decoded, c.decoded) << c.what;
        }
        if (decoded == 0) {
            EXPECT_EQ(pic.width, c.width) << c.what;
            EXPECT_EQ(pic.height, c.height) << c.what;
        }
        // The loader refuses what the decoders refuse, before decoding.
        CGraphicLoader loader;
        // Only rows known to be refused are checked here, which leaves out the JPEG row marked -1.
        if (c.decoded == 1) {
            EXPECT_NE(loader.DecodeMemory(c.bytes.data(), c.bytes.size()), 0) << c.what;
        }
    }
}

TEST(PictureLimits, GifFramesDecodeInRowOrderAndInterlaced) {
    struct Case {
        int w, h;
        bool interlaced;
        int transparent;
    };
    // 300 x 2 needs a second data block, the odd widths make code pairs straddle rows, and 1 x 1
    // interlaced has rows in the first pass only.
    const Case cases[] = {
        {5, 3, false, -1}, {7, 11, true, -1}, {300, 2, false, 2}, {3, 17, true, 1}, {1, 1, true, -1},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> gif = GifPicture(c.w, c.h, c.interlaced, c.transparent);
        platform::Picture pic;
        ASSERT_EQ(platform::DecodeSystemPicture(gif.data(), gif.size(), pic), 0) << c.w << "x" << c.h;
        ASSERT_EQ(pic.width, c.w);
        ASSERT_EQ(pic.height, c.h);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const uint32_t got = pic.pixels[size_t(y) * size_t(c.w) + size_t(x)];
                // With transparent at -1 this is false for every pixel, as the remainder is never
                // negative here. A transparent pixel loses its alpha but keeps its colour.
                const bool clear = (x + 2 * y) % 4 == c.transparent;
                ASSERT_EQ(got, GifColour(x, y) | (clear ? 0u : 0xFF000000u))
                    << c.w << "x" << c.h << " at " << x << "," << y;
            }
        }
        // Cut anywhere, the frame still decodes as far as the data goes, or is refused.
        for (size_t cut = 13; cut < gif.size(); cut += 3) {
            platform::Picture part;
            if (platform::DecodeSystemPicture(gif.data(), cut, part) == 0) {
                EXPECT_EQ(part.width, c.w);
                EXPECT_EQ(part.height, c.h);
            }
        }
    }
}

TEST(PictureLimits, SizesOfTwoGibibytesOrMoreAreRefusedBeforeTheDecoders) {
    // Cut to SDL's int, 4 GiB + n would be n: the picture would decode from a wrong size.
    const std::vector<uint8_t> bmp = fixture::Bmp(2, 2, 24);
    const std::vector<uint8_t> png = Png(2, 2);
    platform::Picture pic;
    // Both buffers decode at their true length, so the refusals below can come only from the
    // length given.
    ASSERT_EQ(platform::DecodeBmp(bmp.data(), bmp.size(), pic), 0);
    ASSERT_EQ(platform::DecodeSystemPicture(png.data(), png.size(), pic), 0);
    // The buffers are not really this long. The refusal must come from the length alone, as
    // reading up to it would run far past the end of the vector.
    for (size_t extra : {size_t(1) << 31, size_t(1) << 32}) {
        EXPECT_EQ(platform::DecodeBmp(bmp.data(), extra + bmp.size(), pic), 1) << extra;
        EXPECT_EQ(platform::DecodeSystemPicture(png.data(), extra + png.size(), pic), 1) << extra;
    }
}

TEST(PictureLimits, OneLimitForEveryPicture) {
    struct Case {
        int64_t w, h;
        bool fits;
    };
    // A side may be 16384 at most and the area 16,777,216, which 16384 x 1024 and 4096 x 4096 both
    // meet exactly. The product 65535 x 65535 does not fit a signed 32-bit int, hence the 64-bit
    // sides.
    const Case cases[] = {
        {1, 1, true},          {16384, 1024, true},   {4096, 4096, true},  {16385, 1, false},
        {1, 16385, false},     {4097, 4096, false},   {0, 5, false},       {5, -1, false},
        {16384, 16384, false}, {65535, 65535, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PictureSizeFits(c.w, c.h), c.fits) << c.w << " x " << c.h;
        // No budget scope is open in this test, so the budget must give the plain per-picture
        // answer.
        EXPECT_EQ(CPictureBudget::Fits(c.w, c.h), c.fits) << c.w << " x " << c.h;
    }
}

TEST(PictureLimits, BudgetScopesShareAndNest) {
    {
        CPictureBudget outer(100);
        EXPECT_TRUE(CPictureBudget::Take(10, 5));
        {
            // A larger inner budget cannot widen the outer one: a picture has to fit in both and
            // is charged to both. The refused 60 pixels cost nothing, so the later 50 leave 950
            // here and 0 outside.
            CPictureBudget inner(1000);
            EXPECT_FALSE(CPictureBudget::Take(10, 6));  // the outer scope has 50 left
            EXPECT_TRUE(CPictureBudget::Take(5, 10));
            EXPECT_EQ(inner.Left(), 950);
        }
        // Closing the inner scope gives nothing back to the outer one. With 0 left, even one pixel
        // is refused until the outer scope ends too.
        EXPECT_EQ(outer.Left(), 0);
        EXPECT_FALSE(CPictureBudget::Fits(1, 1));
    }
    EXPECT_TRUE(CPictureBudget::Fits(1, 1));
}

class PictureFiles : public ::testing::Test {
protected:
    // The tests load by bare file name, so the startup directory has to point at the scratch
    // directory before any of them runs.
    void SetUp() override {
        dir_ = fixture::Scratch("limits");
        CFile::SetStartupDirectory(dir_.string() + "/");
    }
    fs::path dir_;
};

TEST_F(PictureFiles, RefusedPicturesLeaveNoSurface) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int memory_rc;  // memory plane
        int dib_rc;     // DIB-section plane
    };
    const Case cases[] = {
        {"big.bmp", Rle8Bmp(16384, 16384), 1, 1},
        {"frame.gif", Gif(1, 1, 65535, 65535), 1, 1},
        {"cut.png", [] {
             std::vector<uint8_t> v = Png(2, 2);
             v.resize(v.size() - 12);
             return v;
         }(),
         1, 1},
    };
    for (const Case& c : cases) {
        fixture::WriteFile(dir_ / c.name, c.bytes);
        for (bool dib : {false, true}) {
            CDIB32 p;
            // The kind of surface is chosen before Load, so that both ways of creating it are
            // tried with each broken file.
            p.GetSurface()->UseDIBSection(dib);
            EXPECT_EQ(p.Load(c.name, false), dib ? c.dib_rc : c.memory_rc) << c.name << " dib " << dib;
            EXPECT_EQ(p.GetSurface()->GetPtr(), nullptr) << c.name << " dib " << dib;
            EXPECT_FALSE(p.IsLoaded()) << c.name;
        }
    }
}

TEST_F(PictureFiles, SpritePlanesShareOneBudget) {
    // Each plane is 4096 x 2048, half of the budget: the third does not load.
    fixture::WriteFile(dir_ / "half.bmp", Rle8Bmp(4096, 2048));
    fixture::WriteFile(dir_ / "small.bmp", fixture::Bmp(2, 2, 24));
    fixture::WriteText(dir_ / "sprites.txt",
                       "#Plane 0 \"half.bmp\"\r\n#Plane 1 \"half.bmp\"\r\n#Plane 2 \"half.bmp\"\r\n"
                       "#Plane 3 \"small.bmp\"\r\n");
    CSpriteChara s;
    // The file as a whole loads with 0 even though two of its planes fail. The failed planes keep
    // their places in the list, so plane numbers do not shift.
    ASSERT_EQ(s.Load("sprites.txt"), 0);
    ASSERT_EQ(s.planes.size(), 4u);
    EXPECT_TRUE(s.GetPlane(0)->IsLoaded());
    EXPECT_TRUE(s.GetPlane(1)->IsLoaded());
    EXPECT_FALSE(s.GetPlane(2)->IsLoaded());
    EXPECT_FALSE(s.GetPlane(3)->IsLoaded());  // nothing is left, even for 2 x 2
    // A second file has a budget of its own.
    fixture::WriteText(dir_ / "more.txt", "#Plane 4 \"small.bmp\"\r\n");
    ASSERT_EQ(s.Load("more.txt"), 0);
    EXPECT_TRUE(s.GetPlane(4)->IsLoaded());
}

#ifdef NUPIRA_TEST_PLUGIN
// The test plug-in's faulty variants: blocks smaller than their header needs, or a header that
// does not describe the picture GetPictureInfo reported.
TEST_F(PictureFiles, PluginBlocksAreReadOnlyWithinTheirSize) {
    fs::create_directories(dir_ / "spi");
    // The copy gets a plug-in name in the spi directory under the scratch directory and replaces
    // one left by an earlier run.
    fs::copy_file(NUPIRA_TEST_PLUGIN, dir_ / "spi" / "ifqqz.spi", fs::copy_options::overwrite_existing);
    struct Case {
        const char* what;
        char variant;
        int memory_rc;
        int dib_rc;
    };
    const Case cases[] = {
        {"good", '1', 0, 0},
        {"bits block shorter than its header needs", '2', 1, 4},
        {"header wider than the reported size", '3', 1, 4},
        {"info block of 20 bytes", '4', 1, 4},
    };
    for (const Case& c : cases) {
        // The fourth byte selects the plug-in's behaviour. Size and pixels are the same for all
        // variants, so a different result comes from the blocks the plug-in returns.
        std::vector<uint8_t> v = {'Q', 'Q', 'Z', uint8_t(c.variant)};
        fixture::Put32(v, 5);
        fixture::Put32(v, 3);
        for (int i = 0; i < 5 * 3; ++i) v.insert(v.end(), {0x10, 0x20, 0x30});
        v.resize(2048, 0);
        const std::string name = std::string("p") + c.variant + ".qqz";
        fixture::WriteFile(dir_ / name, v);
        for (bool dib : {false, true}) {
            CDIB32 p;
            p.GetSurface()->UseDIBSection(dib);
            EXPECT_EQ(p.Load(name.c_str(), false), dib ? c.dib_rc : c.memory_rc) << c.what << " dib " << dib;
            if (c.variant == '1') {
                // The last pixel of the 5 x 3 picture. The bytes 10 20 30 are stored as blue,
                // green, red, which reads as 0x302010.
                EXPECT_EQ(p.GetSurface()->GetPixel(4, 2), 0x302010u) << c.what;
            }
        }
    }
}
#endif

}  // namespace
