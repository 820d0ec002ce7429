/*
 * Parses sound headers from a caller's buffer without copying the audio. One path walks RIFF
 * chunks until it has a format and the data after it; the other steps over an ID3v2 tag, turns a
 * four-byte frame header into a wave format through the rate tables and marks where the audio
 * ends. The RIFF results point into the buffer, so it must outlive them.
 */
#include "sound/riff.h"

#include <cstring>

namespace {
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

SWaveFormat ReadWaveFormat(const uint8_t* b, size_t n) {
    SWaveFormat f;
    if (n >= 2) f.tag = Le16(b);
    if (n >= 4) f.channels = Le16(b + 2);
    if (n >= 8) f.samples_per_sec = Le32(b + 4);
    if (n >= 12) f.avg_bytes_per_sec = Le32(b + 8);
    if (n >= 14) f.block_align = Le16(b + 12);
    if (n >= 16) f.bits_per_sample = Le16(b + 14);
    if (n >= 18) f.cb_size = Le16(b + 16);
    return f;
}

int WalkRiffWave(const uint8_t* b, size_t n, SRiffWave& out) {
    out = SRiffWave{};
    if (b == nullptr || n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return kRiffNotWave;
    // The chunks of the form lie within the RIFF chunk and within the bytes present.
    size_t end = 8 + size_t(Le32(b + 4));
    // A size field that overshoots the buffer, or is too small to cover the form type, such as 0
    // (end 8), falls back to the bytes present.
    if (end > n || end < 12) end = n;
    size_t p = 12;
    bool have_fmt = false;
    while (p + 8 <= end) {
        const uint8_t* id = b + p;
        size_t len = Le32(b + p + 4);
        size_t body = p + 8;
        size_t avail = end - body;
        if (!have_fmt) {
            if (std::memcmp(id, "fmt ", 4) == 0) {
                // A cut format chunk is refused, whereas a cut data chunk is clipped below and
                // accepted.
                if (len < 16 || len > avail) return kRiffNoFmt;
                out.fmt = b + body;
                out.fmt_size = uint32_t(len);
                out.format = ReadWaveFormat(out.fmt, len);
                have_fmt = true;
            }
        } else if (std::memcmp(id, "data", 4) == 0) {
            out.data = b + body;
            out.data_size = uint32_t(len < avail ? len : avail);
            return kRiffOk;
        }
        if (len > avail) break;
        // Chunks start on even offsets: a 17-byte body at 20 ends at 37, so the next header is at
        // 38.
        p = body + len + (len & 1);
    }
    return have_fmt ? kRiffNoData : kRiffNoFmt;
}

int Mp3BitRate(bool mpeg1, int layer, int index) {
    static const int kV1[3][16] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    };
    static const int kV2[2][16] = {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    };
    if (layer < 1 || layer > 3 || index < 0 || index > 15) return 0;
    // For MPEG-2, layers 2 and 3 share a row.
    return mpeg1 ? kV1[layer - 1][index] : kV2[layer == 1 ? 0 : 1][index];
}

int Mp3SampleRate(bool mpeg1, int index) {
    static const int kV1[4] = {44100, 48000, 32000, 0};
    static const int kV2[4] = {22050, 24000, 16000, 0};
    if (index < 0 || index > 3) return 0;
    return mpeg1 ? kV1[index] : kV2[index];
}

int ParseMp3FrameHeader(const uint8_t* h, SMp3Format& f, bool strict_sync) {
    f = SMp3Format{};
    if (h[0] != 0xFF) return 1;
    if (strict_sync && (h[1] & 0xF8) == 0) return 1;
    int layer_bits = (h[1] >> 1) & 3;
    if (layer_bits == 0) return 1;
    // Layer bits run backwards: 3 is layer 1, 2 is layer 2, 1 is layer 3.
    f.layer = 4 - layer_bits;
    f.mpeg1 = (h[1] & 0x08) != 0;
    f.kbps = Mp3BitRate(f.mpeg1, f.layer, h[2] >> 4);
    f.samples_per_sec = uint32_t(Mp3SampleRate(f.mpeg1, (h[2] >> 2) & 3));
    f.channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
    f.avg_bytes_per_sec = uint32_t(f.kbps * 1000 / 8);
    // 128 kbit/s at 44,100 Hz gives 18,432,000 / 44,100 = 417; a bad rate index yields rate 0,
    // which must not reach the division.
    f.block_size = f.samples_per_sec ? uint16_t(uint32_t(f.kbps) * 144000u / f.samples_per_sec) : 0;
    return 0;
}

int ParseMp3Header(const uint8_t* b, size_t count, SMp3Header& out, bool strict_sync) {
    out = SMp3Header{};
    if (b == nullptr || count <= 128) return 1;
    size_t off = 0;
    if (std::memcmp(b, "ID3", 3) == 0) {
        if (count < 10) return 1;
        // Each size byte carries seven bits, and the 10-byte tag header is not counted in it:
        // bytes 0, 0, 2, 1 give 257 + 10 = 267.
        size_t size = ((size_t(b[6]) * 128 + b[7]) * 128 + b[8]) * 128 + b[9] + 10;
        if (b[3] > 3 && (b[5] & 0x10)) size += 10;
        // More than 128 bytes must remain past the tag, so the frame header and the trailing block
        // lookup both stay inside the buffer.
        if (size + 128 >= count) return 1;
        off = size;
    }
    // Only the bytes after the tag are left: the count shrinks by its size.
    if (ParseMp3FrameHeader(b + off, out.format, strict_sync) != 0) return 1;
    out.tag_size = off;
    out.frame = off;
    out.data = off + 4;
    out.end = count;
    if (std::memcmp(b + count - 128, "TAG", 3) == 0) out.end = count - 128;
    return 0;
}
