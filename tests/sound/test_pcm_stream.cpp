// PCM sources and file readers: raw WAVE reads and loops, RIFF and MP3 readers, the format
// block, and the MP3 source against the command-line decoder.
#include <gtest/gtest.h>

#include <memory>

#include "sound/pcm_stream.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;
using namespace peluLib;

class PcmStreamTest : public SoundTree {};

TEST_F(PcmStreamTest, RawReadLoopsOrStopsAtTheEnd) {
    std::string pcm = Ramp(400);  // 1,600 bytes
    std::string after = "LIST";
    Put32(after, 8);
    after += "trailing";
    Put("a.wav", WaveFile(2, 16, 22050, pcm, after));
    for (bool loop : {true, false}) {
        // A new source for each pass, so both begin at byte 0.
        std::unique_ptr<IzkPCMstream> s(CreatePCMSource(root_ + "a.wav"));
        ASSERT_NE(dynamic_cast<CzkRawWave*>(s.get()), nullptr);
        EXPECT_TRUE(s->setLoop(loop));
        EXPECT_EQ(s->getLength(), 1600u);
        std::string buf(1000, '\x7F');
        EXPECT_EQ(s->Read(reinterpret_cast<uint8_t*>(buf.data()), 1000), 1000u);
        // 600 bytes are left: with a loop 400 more come from the start; the chunk after the
        // data is never read.
        uint32_t got = s->Read(reinterpret_cast<uint8_t*>(buf.data()), 1000);
        // 1,600 - 1,000 leaves 600 bytes. Without a loop a short count is the first sign of the
        // end, and callers must use the count and not the size they asked for.
        EXPECT_EQ(got, loop ? 1000u : 600u);
        EXPECT_EQ(buf.substr(0, 600), pcm.substr(1000));
        if (loop) {
            EXPECT_EQ(buf.substr(600, 400), pcm.substr(0, 400));
        }
        // At the end a source without a loop gives 0, while the looping one goes on from byte 400.
        EXPECT_EQ(s->Read(reinterpret_cast<uint8_t*>(buf.data()), 1000), loop ? 1000u : 0u);
    }
}

TEST_F(PcmStreamTest, RawTimesAndPositions) {
    Put("cd.wav", WaveFile(2, 16, 44100, std::string(176400 * 3, '\0')));
    std::unique_ptr<IzkPCMstream> s(CreatePCMSource(root_ + "cd.wav"));
    ASSERT_NE(s, nullptr);
    // Times are cut down to whole seconds before they become bytes, so 1,999 ms gives 1 x 176,400.
    // The way back in bytesToMs keeps the milliseconds.
    EXPECT_EQ(s->msToBytes(1999), 176400u);
    EXPECT_EQ(s->msToBytes(2000), 352800u);
    EXPECT_EQ(s->bytesToMs(88200), 500);
    // A plain product, not limited to the 3 s that the file holds.
    EXPECT_EQ(s->secondsToBytes(4), 705600u);
    EXPECT_EQ(s->getLengthMs(), 3000);
    EXPECT_TRUE(s->setPosition(176401));
    // A place one byte past the first second still reads as 1,000 ms.
    EXPECT_EQ(s->getPositionMs(), 1000);
}

TEST_F(PcmStreamTest, FormatBlockHoldsWhatItsCountSays) {
    // The first two values go into the file: the size of the format chunk and the count it states
    // for its extra bytes. The last two are the block size and the count expected from the reader.
    struct Case {
        uint32_t chunk;
        uint16_t cb_size;
        size_t block;
        uint16_t expect_cb;
    } cases[] = {{16, 0, 18, 0}, {18, 0, 18, 0}, {20, 22, 20, 2}, {50, 32, 50, 32}};
    // A 16-byte chunk has no count, so the block grows to 18 bytes with a count of 0. In the
    // 20-byte chunk the count claims 22, but only 20 - 18 = 2 extra bytes exist, so it is lowered
    // to 2.
    for (const Case& c : cases) {
        std::string body = "WAVEfmt ";
        Put32(body, c.chunk);
        std::string fmt;
        Put16(fmt, 1);
        Put16(fmt, 2);
        Put32(fmt, 22050);
        Put32(fmt, 88200);
        Put16(fmt, 4);
        Put16(fmt, 16);
        // The count is the last field of the 18-byte form; a 16-byte chunk ends before it.
        if (c.chunk >= 18) Put16(fmt, c.cb_size);
        fmt.resize(c.chunk, '\0');
        body += fmt + "data";
        Put32(body, 4);
        body += "abcd";
        std::string f = "RIFF";
        // The body begins with "WAVE", so its size is what the RIFF field wants: the file without
        // its first 8 bytes.
        Put32(f, uint32_t(body.size()));
        Put("f.wav", f + body);
        zkMmioFile r;
        ASSERT_TRUE(r.Open(root_ + "f.wav"));
        EXPECT_EQ(r.GetFormatBlock().size(), c.block) << c.chunk;
        EXPECT_EQ(r.getWaveFotmat()->cb_size, c.expect_cb) << c.chunk;
        // Code that copies a format by its own count reads 18 + cb_size bytes, so the block must
        // be at least that long.
        EXPECT_LE(18u + r.getWaveFotmat()->cb_size, r.GetFormatBlock().size());
        EXPECT_EQ(r.getDataSize(), 4u);
    }
}

// Builds an MP3 with one frame header in front of zeros. frames_bytes includes the 4 header bytes,
// and id3 is the size of the ID3 body without its own 10-byte header.
std::string Mp3Bytes(size_t frames_bytes, bool tag, size_t id3 = 0, uint8_t second = 0xFB) {
    std::string s;
    if (id3) {
        s = std::string("ID3\x04\0\0", 6);
        // The ID3 size is stored in four bytes of 7 bits each. 300 becomes 0, 0, 2, 44, since 2 x
        // 128 + 44 = 300.
        s += char((id3 >> 21) & 0x7F);
        s += char((id3 >> 14) & 0x7F);
        s += char((id3 >> 7) & 0x7F);
        s += char(id3 & 0x7F);
        s.resize(10 + id3, '\0');
    }
    std::string frame = {'\xFF', char(second), '\x90', '\xC0'};
    frame.resize(frames_bytes, '\0');
    s += frame;
    // 3 + 125 bytes make the 128 bytes of a trailing tag.
    if (tag) s += "TAG" + std::string(125, ' ');
    return s;
}

TEST_F(PcmStreamTest, Mp3ReaderDataBounds) {
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
        uint32_t data;
        int64_t start;
    } cases[] = {
        {"plain", Mp3Bytes(1000, false), true, 996, 4},
        {"tag", Mp3Bytes(1000, true), true, 996, 4},
        {"id3", Mp3Bytes(1000, true, 300), true, 996, 314},
        {"id3LeavesTooLittle", Mp3Bytes(100, false, 300), false, 0, 0},
        {"secondByteBelow8", Mp3Bytes(1000, false, 0, 0x06), false, 0, 0},
        {"notId3", "I" + Mp3Bytes(1000, false).substr(1), false, 0, 0},
        {"small", Mp3Bytes(100, false), false, 0, 0},
    };
    // Data starts after the 4-byte frame header: 1,000 - 4 = 996. An ID3 body of 300 moves the
    // start to 10 + 300 + 4 = 314, and a trailing tag is taken off the end, so the size stays 996.
    for (const Case& c : cases) {
        Put("m.mp3", c.bytes);
        zkMp3File r;
        ASSERT_EQ(r.Open(root_ + "m.mp3"), c.opens) << c.name;
        if (!c.opens) continue;
        EXPECT_EQ(r.getDataSize(), c.data) << c.name;
        EXPECT_EQ(r.GetDataStart(), c.start) << c.name;
        EXPECT_EQ(r.getWaveFotmat()->avg_bytes_per_sec, 16000u);
        // Seeks stay within the data.
        r.seek(-50);
        // A seek before the data ends up at 0 and does not fail. Positions count from the start of
        // the data, not of the file.
        EXPECT_EQ(r.tell(), 0);
        r.seek(5000);
        uint8_t b[16];
        // The seek to 5,000 stops at the end of the data, so a trailing tag is not handed out as
        // sound.
        EXPECT_EQ(r.read(b, 16), 0u) << c.name;
        r.rewind();
        EXPECT_EQ(r.read(b, 16), 16u);
    }
}

// An MP3 made by the lame encoder, compared with the mpg123 command-line decoder.
TEST_F(PcmStreamTest, Mp3SourceMatchesTheCommandLineDecoder) {
    if (!HaveCommand("lame") || !HaveCommand("mpg123")) GTEST_SKIP() << "lame or mpg123 is not installed";
    Put("t.wav", WaveFile(2, 16, 44100, Ramp(44100 * 2)));
    ASSERT_EQ(std::system(("lame --quiet -b 128 '" + root_ + "t.wav' '" + root_ + "t.mp3'").c_str()), 0);
    // The -s option writes bare samples without a header, so the output can be compared byte for
    // byte with what the source delivers.
    ASSERT_EQ(std::system(("mpg123 -q -s '" + root_ + "t.mp3' > '" + root_ + "t.raw' 2>/dev/null").c_str()), 0);
    std::string reference = ReadAll(root_ + "t.raw");
    ASSERT_FALSE(reference.empty());

    std::unique_ptr<IzkPCMstream> s(CreatePCMSource(root_ + "t.mp3"));
    ASSERT_NE(dynamic_cast<zkACMtoPCM*>(s.get()), nullptr);
    // The length is that of the decoded samples, not of the MP3 file, and it has to be exact
    // because it decides where a loop turns.
    EXPECT_EQ(s->getLength(), reference.size());
    EXPECT_EQ(s->getFormat()->channels, 2);
    EXPECT_EQ(s->getFormat()->samples_per_sec, 44100u);
    EXPECT_EQ(s->getFormat()->bits_per_sample, 16);
    // Small reads in a row deliver the same bytes as the decoder; the end gives 0.
    s->setLoop(false);
    std::string all;
    // An odd size on purpose. With frames of 4 bytes a read can fill at most 1,000 of the 1,001
    // bytes.
    std::string buf(1001, '\0');
    for (;;) {
        uint32_t got = s->Read(reinterpret_cast<uint8_t*>(buf.data()), uint32_t(buf.size()));
        if (got == 0) break;
        // Takes only the bytes delivered; the rest of the buffer still holds data from an earlier
        // read.
        all.append(buf, 0, got);
    }
    EXPECT_EQ(all.size(), reference.size());
    EXPECT_TRUE(all == reference);
    EXPECT_EQ(s->Read(reinterpret_cast<uint8_t*>(buf.data()), 100), 0u);
    // Looping goes on across the end; reads are whole frames, and an odd count does not
    // pass for the end.
    s->setLoop(true);
    // The source stands at its end here, so a full count shows that it went back to the start once
    // looping was on.
    EXPECT_EQ(s->Read(reinterpret_cast<uint8_t*>(buf.data()), 1000), 1000u);
    EXPECT_TRUE(s->setPosition(4000));
    // 1,003 is cut down to 250 whole frames, or 1,000 bytes. The short count is no end of data, so
    // with this source only 0 should be taken for the end.
    EXPECT_EQ(s->Read(reinterpret_cast<uint8_t*>(buf.data()), 1003), 1000u);
    EXPECT_TRUE(buf.compare(0, 1000, reference, 4000, 1000) == 0);
    EXPECT_TRUE(s->setPosition(0));
    EXPECT_EQ(s->getPositionMs(), 0);
}

TEST_F(PcmStreamTest, UnknownFilesOpenNoSource) {
    Put("x.txt", std::string(1000, 'x'));
    EXPECT_EQ(CreatePCMSource(root_ + "x.txt"), nullptr);
    EXPECT_EQ(CreatePCMSource(root_ + "missing.wav"), nullptr);
    // A proper WAVE file, but with 4-bit samples, which the raw source does not take.
    Put("adpcm.wav", WaveFile(2, 4, 22050, std::string(400, '\0'), "", 2));
    EXPECT_EQ(CreatePCMSource(root_ + "adpcm.wav"), nullptr);
    EXPECT_EQ(CreateWaveFileReader(root_ + "x.txt"), nullptr);
}

}  // namespace
