#pragma once
// MP3 decoding (MPEG-1/2/2.5 Layers I-III) to 16-bit PCM at the stream's own rate and channel
// count, from a file on disk or from memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Bytes in memory and the read place of a decoder over them.
struct Mp3Memory {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

class Mp3Decoder {
public:
    Mp3Decoder() = default;
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens a file (through the path boundary) and reads its first frame: false when it holds
    // no decodable MP3 stream.
    bool OpenFile(const std::string& path);
    // The same over bytes in memory, which must outlive the decoder.
    bool OpenMemory(const void* data, size_t size);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    int BlockAlign() const { return channels_ * 2; }
    // Bytes of the whole decoded stream (exact: the stream is scanned at open); -1 unknown.
    int64_t LengthBytes() const { return length_; }
    // Decodes up to `n` bytes (whole frames); 0 at the end of the stream or on an error.
    size_t Read(void* out, size_t n);
    // Moves to `bytes` of decoded output (rounded down to a frame); false on failure.
    bool SeekBytes(int64_t bytes);
    // Decoded bytes before the read position.
    int64_t TellBytes() const;

private:
    // Closes, then opens a quiet decoder in handle_; false when none can be made.
    bool NewHandle();
    bool Start();

    void* handle_ = nullptr;  // mpg123_handle
    Mp3Memory memory_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t length_ = -1;
};

enum Mp3DecodeResult { kMp3Decoded = 0, kMp3Undecodable = 1, kMp3TooLong = 2 };

// Decodes a whole MP3 in memory into at most `max_bytes` of PCM. A stream that decodes to more
// is refused (kMp3TooLong, nothing kept), known from its scanned length before any decoding
// when it can be; kMp3Undecodable when nothing decodes.
Mp3DecodeResult DecodeMp3(const void* data, size_t size, std::vector<uint8_t>& pcm, int& rate, int& channels,
                          size_t max_bytes);

}  // namespace platform
