// The pure parsers: the RIFF WAVE chunk walker and the first MP3 frame header.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sound/riff.h"
#include "sound_fixture.h"

namespace {

using sound_test::Put32;
using sound_test::WaveFile;

// The pointer leads into the string itself, so the string must outlive it and stay unchanged. This
// also holds for the data pointer that the walker returns.
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(RiffWalker, FindsFormatAndDataAndIgnoresChunksAround) {
    std::string pcm(1000, '\x11');
    std::string list = "LIST";
    Put32(list, 5);
    list += "abcde";
    // The size field says 5, but chunks begin at even offsets, so a byte follows that the size
    // does not count.
    list.push_back('\0');
    std::string f = WaveFile(2, 16, 44100, pcm, list);
    SRiffWave w;
    ASSERT_EQ(WalkRiffWave(U(f), f.size(), w), kRiffOk);
    EXPECT_EQ(w.data_size, 1000u);
    // 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data header make 44. The result
    // points into the input and is no copy.
    EXPECT_EQ(w.data, U(f) + 44);
    EXPECT_EQ(w.format.tag, kWaveFormatPcm);
    EXPECT_EQ(w.format.channels, 2);
    EXPECT_EQ(w.format.samples_per_sec, 44100u);
    EXPECT_EQ(w.format.avg_bytes_per_sec, 176400u);
    EXPECT_EQ(w.format.block_align, 4);
    EXPECT_EQ(w.format.bits_per_sample, 16);
}

// A chunk of odd size before "fmt " is padded to a word.
TEST(RiffWalker, SkipsWordAlignedChunksBeforeTheFormat) {
    std::string f = WaveFile(1, 8, 11025, "xyz");
    std::string junk = "JUNK";
    Put32(junk, 3);
    junk += "abc";
    junk.push_back('\0');
    // Offset 12 lies directly behind "WAVE", so the new chunk becomes the first one.
    f.insert(12, junk);
    // The file grew by 8 + 3 + 1 = 12 bytes, so the size in the RIFF header has to be written
    // again.
    uint32_t riff = uint32_t(f.size() - 8);
    // Copies the number as it lies in memory, which matches the file's byte order on a
    // little-endian machine.
    f.replace(4, 4, std::string(reinterpret_cast<const char*>(&riff), 4));
    SRiffWave w;
    ASSERT_EQ(WalkRiffWave(U(f), f.size(), w), kRiffOk);
    EXPECT_EQ(w.data_size, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.data), 3), "xyz");
}

struct BadRiff {
    const char* name;
    std::string bytes;
    int result;
};

// The 4 added bytes are the word "WAVE", which the RIFF size counts along with the chunks.
std::string Chunks(const std::string& inside) {
    std::string f = "RIFF";
    Put32(f, uint32_t(inside.size() + 4));
    return f + "WAVE" + inside;
}

// With the default size_field the chunk states its true length; another value lets a test state a
// false one. No pad byte is added, so a body of odd length would misplace the chunk after it.
std::string Chunk(const char* id, const std::string& body, uint32_t size_field = 0xFFFFFFFF) {
    std::string c = id;
    Put32(c, size_field == 0xFFFFFFFF ? uint32_t(body.size()) : size_field);
    return c + body;
}

// Short, so that CTest lists the case by it.
void PrintTo(const BadRiff& c, std::ostream* os) { *os << "result " << c.result; }

class RiffErrors : public ::testing::TestWithParam<BadRiff> {};

TEST_P(RiffErrors, GiveTheirCode) {
    SRiffWave w;
    EXPECT_EQ(WalkRiffWave(U(GetParam().bytes), GetParam().bytes.size(), w), GetParam().result);
}

// The code tells how far the walk came. A format chunk of 14 bytes, or one that claims 4,000,
// counts as no format. Data before the format is passed over, so that case ends in kRiffNoData.
// The Avi bytes need their length of 12 because a plain literal would end at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiffErrors,
    ::testing::Values(BadRiff{"Empty", "", kRiffNotWave}, BadRiff{"Mp3", "\xFF\xFB\x90\xC0", kRiffNotWave},
                      BadRiff{"Avi", std::string("RIFF\x04\0\0\0AVI ", 12), kRiffNotWave},
                      BadRiff{"NoChunks", Chunks(""), kRiffNoFmt},
                      BadRiff{"ShortFmt", Chunks(Chunk("fmt ", std::string(14, '\1'))), kRiffNoFmt},
                      BadRiff{"FmtPastEnd", Chunks(Chunk("fmt ", std::string(16, '\1'), 4000)), kRiffNoFmt},
                      BadRiff{"DataBeforeFmt", Chunks(Chunk("data", "ab") + Chunk("fmt ", std::string(16, '\1'))),
                              kRiffNoData},
                      BadRiff{"NoData", Chunks(Chunk("fmt ", std::string(16, '\1')) + Chunk("LIST", "ab")),
                              kRiffNoData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RiffWalker, TruncatedDataIsClippedToTheBytesPresent) {
    std::string f = WaveFile(2, 16, 22050, std::string(400, '\2'));
    // The header still claims 400 bytes while 300 are left. The walker must give the smaller
    // number, or a reader would run past the buffer.
    f.resize(f.size() - 100);
    SRiffWave w;
    ASSERT_EQ(WalkRiffWave(U(f), f.size(), w), kRiffOk);
    EXPECT_EQ(w.data_size, 300u);
}

// ---- MP3 frame header ----

std::string Frame(uint8_t b1, uint8_t b2, uint8_t b3, size_t total = 400) {
    // The four header bytes: b1 carries the rest of the sync, version and layer, b2 the bit rate
    // and sample rate indices, b3 the channel mode.
    std::string s = {'\xFF', char(b1), char(b2), char(b3)};
    s.resize(total, '\0');
    return s;
}

// The size counts only the body and is split into groups of 7 bits: 200 becomes 0, 0, 1, 72. A
// footer is not included, so a test that sets its flag must add the 10 bytes itself.
std::string Id3(uint8_t version, uint8_t flags, uint32_t size) {
    std::string s = "ID3";
    s += char(version);
    s += '\0';
    s += char(flags);
    s += char((size >> 21) & 0x7F);
    s += char((size >> 14) & 0x7F);
    s += char((size >> 7) & 0x7F);
    s += char(size & 0x7F);
    s.resize(10 + size, '\0');
    return s;
}

// One header case. The frame field is the offset of the frame header, and tag_trimmed says whether
// 128 bytes are expected to go from the end. When result is not 0, the numbers are not looked at.
struct Mp3Case {
    const char* name;
    std::string bytes;
    int result;
    int channels, rate, bytes_per_sec, block, layer;
    size_t frame;
    bool tag_trimmed;
};

// Short, so that CTest lists the case by it.
void PrintTo(const Mp3Case& c, std::ostream* os) { *os << "result " << c.result; }

class Mp3Headers : public ::testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3Headers, Parse) {
    const Mp3Case& c = GetParam();
    SMp3Header h;
    ASSERT_EQ(ParseMp3Header(U(c.bytes), c.bytes.size(), h), c.result);
    if (c.result != 0) return;
    EXPECT_EQ(h.format.tag, kWaveFormatMpegLayer3);
    EXPECT_EQ(h.format.channels, c.channels);
    EXPECT_EQ(int(h.format.samples_per_sec), c.rate);
    EXPECT_EQ(int(h.format.avg_bytes_per_sec), c.bytes_per_sec);
    EXPECT_EQ(h.format.block_size, c.block);
    EXPECT_EQ(h.format.layer, c.layer);
    EXPECT_EQ(h.format.codec_delay, 1393);
    EXPECT_EQ(h.format.cb_size, 12);
    EXPECT_EQ(h.frame, c.frame);
    // The data begins behind the 4 header bytes, wherever an ID3 tag has moved the frame.
    EXPECT_EQ(h.data, c.frame + 4);
    // The end is an offset in the whole input. With a trailing tag, 400 bytes give 272.
    EXPECT_EQ(h.end, c.bytes.size() - (c.tag_trimmed ? 128 : 0));
}

std::string WithTag(std::string s) {
    // Overwrites bytes in place, so the length stays the same. The string must hold at least 128
    // bytes.
    s.replace(s.size() - 128, 3, "TAG");
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mp3Headers,
    ::testing::Values(
        // MPEG-1 Layer III, 128 kbit/s, 44,100 Hz, single channel.
        Mp3Case{"Mono128", Frame(0xFB, 0x90, 0xC0), 0, 1, 44100, 16000, 417, 3, 0, false},
        // MPEG-2 Layer III, 64 kbit/s, 22,050 Hz, stereo.
        Mp3Case{"Mpeg2Stereo64", Frame(0xF3, 0x80, 0x00), 0, 2, 22050, 8000, 417, 3, 0, false},
        // MPEG-1 Layer I, 128 kbit/s (index 4), 48,000 Hz, joint stereo.
        Mp3Case{"Layer1", Frame(0xFF, 0x44, 0x40), 0, 2, 48000, 16000, 384, 1, 0, false},
        // MPEG-1 Layer II, 192 kbit/s (index 10), 32,000 Hz.
        Mp3Case{"Layer2", Frame(0xFD, 0xA8, 0x00), 0, 2, 32000, 24000, 864, 2, 0, false},
        // MPEG-2 Layer I, 144 kbit/s (index 9), 16,000 Hz.
        Mp3Case{"Mpeg2Layer1", Frame(0xF7, 0x98, 0x00), 0, 2, 16000, 18000, 1296, 1, 0, false},
        // Free and bad indices give 0; a reserved rate gives no block size (no division by 0).
        Mp3Case{"BadIndices", Frame(0xFB, 0xFC, 0x00), 0, 2, 0, 0, 0, 3, 0, false},
        // ID3v2.4 with a footer: size + 20. ID3v2.3 ignores the footer flag.
        Mp3Case{"Id3v24Footer", Id3(4, 0x10, 200) + std::string(10, '\0') + Frame(0xFB, 0x90, 0xC0), 0, 1, 44100,
                16000, 417, 3, 220, false},
        Mp3Case{"Id3v23", Id3(3, 0x10, 200) + Frame(0xFB, 0x90, 0xC0), 0, 1, 44100, 16000, 417, 3, 210, false},
        Mp3Case{"TrailingTag", WithTag(Frame(0xFB, 0x90, 0xC0)), 0, 1, 44100, 16000, 417, 3, 0, true},
        Mp3Case{"TagAfterId3", WithTag(Id3(4, 0, 50) + Frame(0xFB, 0x90, 0xC0)), 0, 1, 44100, 16000, 417, 3, 60, true},
        Mp3Case{"LayerZero", Frame(0xF9, 0x90, 0xC0), 1, 0, 0, 0, 0, 0, 0, false},
        Mp3Case{"NoSync", "\xFE" + Frame(0xFB, 0x90, 0xC0).substr(1), 1, 0, 0, 0, 0, 0, 0, false},
        Mp3Case{"Only128Bytes", Frame(0xFB, 0x90, 0xC0, 128), 1, 0, 0, 0, 0, 0, 0, false},
        Mp3Case{"TagLeaves128", Id3(4, 0, 262) + std::string(128, '\xFF'), 1, 0, 0, 0, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mp3Header, StrictSyncWantsTheSecondByte) {
    // The byte 0x02 has none of the upper sync bits but still names Layer III, so the sync check
    // alone decides between the two results.
    std::string f = Frame(0x02, 0x90, 0xC0);
    SMp3Header h;
    EXPECT_EQ(ParseMp3Header(U(f), f.size(), h, false), 0);
    EXPECT_EQ(ParseMp3Header(U(f), f.size(), h, true), 1);
}

TEST(Mp3Header, BitRateTables) {
    // The arguments are MPEG-1 or not, the layer, and the index from the header; the result is in
    // kbit/s.
    EXPECT_EQ(Mp3BitRate(true, 3, 1), 32);
    EXPECT_EQ(Mp3BitRate(true, 3, 14), 320);
    EXPECT_EQ(Mp3BitRate(true, 2, 14), 384);
    EXPECT_EQ(Mp3BitRate(true, 1, 14), 448);
    EXPECT_EQ(Mp3BitRate(false, 1, 14), 256);
    EXPECT_EQ(Mp3BitRate(false, 2, 14), 160);
    EXPECT_EQ(Mp3BitRate(false, 3, 1), 8);
    // Index 0 stands for a free rate and 15 for a forbidden one. Both give 0, so callers must be
    // ready for a rate of 0.
    EXPECT_EQ(Mp3BitRate(true, 3, 0), 0);
    EXPECT_EQ(Mp3BitRate(true, 3, 15), 0);
    EXPECT_EQ(Mp3SampleRate(false, 2), 16000);
    // Index 3 is reserved and gives 0, which must be checked before dividing by the rate.
    EXPECT_EQ(Mp3SampleRate(true, 3), 0);
}

}  // namespace
