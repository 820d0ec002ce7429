#pragma once
// Pure parsers of sound files in memory: the RIFF WAVE chunk walker and the first MP3 frame
// header. Neither reads outside the bytes given.
#include <cstddef>
#include <cstdint>

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatMpegLayer3 = 0x55;

// The fields of a wave format record (the 18-byte form with its extra-byte count).
struct SWaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    uint16_t cb_size = 0;
};

// Where a RIFF WAVE file's format and data lie.
struct SRiffWave {
    SWaveFormat format;
    const uint8_t* fmt = nullptr;  // the "fmt " chunk's bytes
    uint32_t fmt_size = 0;
    const uint8_t* data = nullptr;  // the "data" chunk's bytes (clipped to the bytes present)
    uint32_t data_size = 0;
};

enum : int {
    kRiffOk = 0,
    kRiffNotWave = 3,  // no RIFF chunk of form "WAVE"
    kRiffNoFmt = 4,    // no "fmt " chunk of at least 16 bytes
    kRiffNoData = 5,   // no "data" chunk after it
};

// Walks "RIFF" / "WAVE", then the word-aligned chunks inside for "fmt " and "data" (other
// chunks, before or after, are skipped).
int WalkRiffWave(const uint8_t* bytes, size_t size, SRiffWave& out);

// A format record read from the bytes of a "fmt " chunk (missing fields are 0).
SWaveFormat ReadWaveFormat(const uint8_t* bytes, size_t size);

// The MPEG Layer III wave format built from a frame header.
struct SMp3Format {
    uint16_t tag = kWaveFormatMpegLayer3;
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;  // kbit/s x 1,000 / 8
    uint16_t block_align = 1;
    uint16_t bits_per_sample = 0;
    uint16_t cb_size = 12;
    uint16_t id = 1;             // MPEG
    uint32_t flags = 2;          // padding off
    uint16_t block_size = 0;     // kbit/s x 144,000 / rate
    uint16_t frames_per_block = 1;
    uint16_t codec_delay = 1393;
    // From the header, for callers.
    bool mpeg1 = false;
    int layer = 0;  // 1, 2 or 3
    int kbps = 0;
};

struct SMp3Header {
    SMp3Format format;
    size_t tag_size = 0;     // bytes of the ID3v2 tag skipped (0 without one)
    size_t frame = 0;        // offset of the first frame header
    size_t data = 0;         // offset of the data: the fifth byte of the first frame
    size_t end = 0;          // end of the audio: the size, less a trailing "TAG" block
};

// 0, or 1 refused (128 bytes or fewer, a tag leaving 128 bytes or fewer, no 0xFF sync byte,
// layer bits 0). `strict_sync` also asks the second header byte for a bit of 0xF8.
int ParseMp3Header(const uint8_t* bytes, size_t size, SMp3Header& out, bool strict_sync = false);

// The format from the four bytes of a frame header: 0, or 1 refused (as above).
int ParseMp3FrameHeader(const uint8_t* header, SMp3Format& out, bool strict_sync);

// Bit rate (kbit/s) of an index for MPEG-1 or MPEG-2 and a layer 1-3; 0 for the free and bad indices.
int Mp3BitRate(bool mpeg1, int layer, int index);
int Mp3SampleRate(bool mpeg1, int index);
