/*
 * Checks Shift-JIS decoding against iconv as an independent reference, then checks font lookup,
 * measuring and drawing. The decoding tests walk the lead and trail bytes one by one, while the
 * drawing tests render into small in-memory pixel buffers and look at single pixels. Font file
 * overrides outlast a single call, so a test that sets one has to put it back.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/font.h"

namespace {

// Reference conversion of one code straight through iconv: 0 when it does not convert.
char32_t IconvOne(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == iconv_t(-1)) return 0;
    // iconv's signature wants a non-const pointer, though it only reads the input.
    char* src = const_cast<char*>(bytes.data());
    size_t src_left = bytes.size();
    unsigned char out[16];
    char* dst = reinterpret_cast<char*>(out);
    size_t dst_left = sizeof out;
    const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    // Success means the whole input was used and one UTF-32 unit of 4 bytes came out. Bytes that
    // convert to two characters would write 8 and count as not converting.
    if (r == size_t(-1) || src_left != 0 || sizeof out - dst_left != 4) return 0;
    // The bytes are little-endian: 0x42 0x30 0 0 becomes 0x3042. The top byte is widened to
    // unsigned first, so that the shift cannot reach an int's sign bit.
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24);
}

std::vector<int> LeadBytes() {
    std::vector<int> v;
    for (int b = 0x81; b <= 0x9F; ++b) v.push_back(b);
    for (int b = 0xE0; b <= 0xFC; ++b) v.push_back(b);
    return v;
}

class SjisLead : public ::testing::TestWithParam<int> {};

TEST_P(SjisLead, EveryTrailByteMatchesIconv) {
    const int lead = GetParam();
    // Zero is left out as a trail byte because it ends the text; LeadByteBeforeTheEndStops covers
    // it.
    for (int trail = 0x01; trail <= 0xFF; ++trail) {
        const std::string pair{char(lead), char(trail)};
        const char32_t want = IconvOne(pair);
        SCOPED_TRACE(trail);
        EXPECT_EQ(platform::SjisCharToUtf32(unsigned(lead << 8 | trail)), want);
        const std::u32string text = platform::SjisToUtf32(pair);
        ASSERT_EQ(text.size(), 1u);
        // An unmapped pair yields a single '?', so both bytes are consumed and the trail byte is
        // not decoded again as a character of its own.
        EXPECT_EQ(text[0], want ? want : U'?');
    }
}

TEST_P(SjisLead, LeadByteBeforeTheEndStops) {
    const std::string text{'A', char(GetParam())};
    EXPECT_EQ(platform::SjisToUtf32(text), U"A");
    // The lead byte must not swallow the zero and run on: 'B' may not show up in the result.
    const std::string with_zero{'A', char(GetParam()), '\0', 'B'};
    EXPECT_EQ(platform::SjisToUtf32(with_zero), U"A");
}

INSTANTIATE_TEST_SUITE_P(All, SjisLead, ::testing::ValuesIn(LeadBytes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[8];
                             // gtest wants unique names of letters, digits and underscores; lead
                             // byte 0x81 gives "x81".
                             std::snprintf(name, sizeof name, "x%02X", info.param);
                             return std::string(name);
                         });

TEST(SjisSingle, SingleBytesMatchIconv) {
    for (int b = 1; b <= 0xFF; ++b) {
        // Lead bytes mean nothing alone and are tested in pairs above. Bytes such as 0x80, 0xA0
        // and 0xFD stay in the loop.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(platform::SjisCharToUtf32(unsigned(b)), IconvOne(std::string(1, char(b))));
    }
    // A sentence: ASCII, half-width katakana and kanji together.
    EXPECT_EQ(platform::SjisToUtf32("a\xB1\x93\xFA\x96\x7B"), U"a\uFF71\u65E5\u672C");
}

TEST(Font, FacesAreTheIpaFonts) {
    const char* files[4] = {"ipag.ttf", "ipagp.ttf", "ipam.ttf", "ipamp.ttf"};
    for (int face = 0; face < 4; ++face) {
        const std::string path = platform::FontFile(face);
        SCOPED_TRACE(face);
        ASSERT_FALSE(path.empty());
        // fontconfig may name a link (fonts-japanese-gothic.ttf) to the package's file.
        EXPECT_EQ(std::filesystem::canonical(path).filename(), files[face]) << path;
        EXPECT_TRUE(platform::IsFontAvailable(face));
    }
    // A face number outside 0 to 3 is served by face 0.
    EXPECT_EQ(platform::FontFile(7), platform::FontFile(0));
}

TEST(Font, MissingFileFallsBackToFaceZero) {
    platform::SetFontFile(2, "/nonexistent/font.ttf");
    EXPECT_FALSE(platform::IsFontAvailable(2));
    // Undoes the override, so that face 2 is usable again for tests that run later in the same
    // process.
    platform::SetFontFile(2, "");
    EXPECT_TRUE(platform::IsFontAvailable(2));
}

TEST(Font, ExtentIsSumOfAdvancesByCellHeight) {
    platform::FontStyle s;
    s.size = 24;
    int w1 = 0, h1 = 0, w3 = 0, h3 = 0;
    ASSERT_EQ(platform::MeasureText(s, "\x82\xA0", &w1, &h1), 0);  // あ
    ASSERT_EQ(platform::MeasureText(s, "\x82\xA0\x82\xA0\x82\xA0", &w3, &h3), 0);
    EXPECT_EQ(h1, 24);
    EXPECT_EQ(w3, 3 * w1);
    EXPECT_GT(w1, 18);  // a full-width character is about one cell wide
    EXPECT_LE(w1, 25);
    int wa = 0, ha = 0;
    platform::MeasureText(s, "i", &wa, &ha);
    EXPECT_LT(wa, w1);  // half width in the fixed Gothic
    // The size is clamped: an enormous request measures at the largest size.
    s.size = 100000;
    platform::MeasureText(s, "A", &wa, &ha);
    EXPECT_EQ(ha, platform::kMaxFontSize);
}

TEST(Font, AscentSplitsTheCell) {
    platform::FontStyle s;
    s.size = 40;
    const int ascent = platform::FontAscent(s);
    // The bounds are loose, about 70% to 100% of the cell, because the exact split depends on the
    // font.
    EXPECT_GT(ascent, 28);
    EXPECT_LT(ascent, 40);
}

// Draws "■" into a buffer and reads back the covered pixels.
TEST(Font, DrawsMonoPixelsInTheColourWithAlphaZero) {
    const int W = 40, H = 40;
    std::vector<uint32_t> px(W * H, 0xFF000000u);
    // The pitch is in bytes, hence W * 4 for 32-bit pixels.
    platform::PixelTarget t{px.data(), W * 4, W, H};
    platform::FontStyle s;
    s.size = 32;
    ASSERT_EQ(platform::DrawText(s, t, 2, 2, "\x81\xA1", 0x123456), 0);  // ■
    int covered = 0;
    for (uint32_t p : px) {
        // A drawn pixel replaces the whole word, so the opaque background's alpha byte becomes 0.
        // A blended edge pixel would equal neither value and fail the else branch.
        if (p == 0x123456) ++covered;
        else EXPECT_EQ(p, 0xFF000000u);
    }
    EXPECT_GT(covered, 300);
    EXPECT_GT(platform::CachedGlyphCount(), 0u);
}

TEST(Font, BoldIsWiderAndUnderlineMarksTheCell) {
    platform::FontStyle s;
    s.size = 20;
    int w = 0, h = 0, wb = 0;
    platform::MeasureText(s, "ABC", &w, &h);
    s.bold = true;
    platform::MeasureText(s, "ABC", &wb, &h);
    EXPECT_GT(wb, w);

    const int W = 60, H = 24;
    std::vector<uint32_t> px(W * H, 0);
    platform::PixelTarget t{px.data(), W * 4, W, H};
    platform::FontStyle u;
    u.size = 20;
    u.underline = true;
    platform::DrawText(u, t, 0, 0, "  ", 0xFFFFFF);  // two blanks: only the bar
    int rows = 0;
    for (int y = 0; y < H; ++y) {
        // One column inside the first blank is enough, as the bar runs across the cell. Its rows
        // must lie from 15 to 19, the lower part of a cell 20 high.
        if (px[y * W + 1] == 0xFFFFFF) {
            ++rows;
            EXPECT_GT(y, 14);
            EXPECT_LT(y, 20);
        }
    }
    EXPECT_GE(rows, 1);
}

TEST(Font, OpaqueBackgroundFillsTheLineCell) {
    const int W = 80, H = 30;
    std::vector<uint32_t> px(W * H, 0);
    platform::PixelTarget t{px.data(), W * 4, W, H};
    platform::FontStyle s;
    s.size = 20;
    int w = 0, h = 0;
    platform::MeasureText(s, "AB", &w, &h);
    platform::DrawText(s, t, 5, 3, "AB", 0xFFFFFF, 0x0000FF);
    // The cell starts at (5, 3) and is w by 20, so its last pixel is (5 + w - 1, 22). The checks
    // take the two opposite corners inside, then the first pixel below and the first one to the
    // right, which must stay untouched.
    EXPECT_EQ(px[3 * W + 5], 0x0000FFu);
    EXPECT_EQ(px[22 * W + 5 + w - 1], 0x0000FFu);
    EXPECT_EQ(px[23 * W + 5], 0u);
    EXPECT_EQ(px[3 * W + 5 + w], 0u);
}

}  // namespace
