/*
 * Wraps an mpg123 handle as a pull decoder that turns MP3 data into interleaved 16-bit PCM. Both
 * ways of opening get a fresh handle, attach their source and end in Start, which fixes the output
 * format and measures the length before reading or seeking begins. Bytes in memory reach mpg123
 * through two callbacks that share the decoder's own read cursor. DecodeMp3 runs the whole
 * sequence on a local decoder and collects the output under a size cap.
 */
#include "platform/mp3.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/fs.h"

namespace platform {
namespace {

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// Returns 0 once the cursor reaches the end, which mpg123 takes as the end of the stream.
mpg123_ssize_t MemRead(void* h, void* buf, size_t n) {
    auto* mem = static_cast<Mp3Memory*>(h);
    size_t k = mem->pos < mem->size ? std::min(n, mem->size - mem->pos) : 0;
    std::memcpy(buf, mem->data + mem->pos, k);
    mem->pos += k;
    return mpg123_ssize_t(k);
}

// Landing exactly on the end is allowed; a target outside the data returns -1 and leaves the
// cursor where it was.
off_t MemSeek(void* h, off_t off, int whence) {
    auto* mem = static_cast<Mp3Memory*>(h);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(mem->pos) : int64_t(mem->size);
    int64_t p = base + int64_t(off);
    if (p < 0 || p > int64_t(mem->size)) return off_t(-1);
    mem->pos = size_t(p);
    return off_t(p);
}

}  // namespace

Mp3Decoder::~Mp3Decoder() { Close(); }

void Mp3Decoder::Close() {
    if (handle_ != nullptr) {
        auto* mh = static_cast<mpg123_handle*>(handle_);
        mpg123_close(mh);
        mpg123_delete(mh);
        handle_ = nullptr;
    }
    rate_ = channels_ = 0;
    length_ = -1;
}

bool Mp3Decoder::NewHandle() {
    Close();
    InitLibrary();
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (mh == nullptr) return false;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    handle_ = mh;
    return true;
}

bool Mp3Decoder::OpenFile(const std::string& path) {
    if (!NewHandle()) return false;
    auto* mh = static_cast<mpg123_handle*>(handle_);
    std::string native = ResolvePath(path);
    if (mpg123_open(mh, native.c_str()) != MPG123_OK) {
        Close();
        return false;
    }
    return Start();
}

bool Mp3Decoder::OpenMemory(const void* data, size_t size) {
    if (!NewHandle()) return false;
    auto* mh = static_cast<mpg123_handle*>(handle_);
    // mpg123 keeps the address of memory_ as its reader handle, so this object must stay in place
    // while open. The bytes themselves are not copied.
    memory_ = {static_cast<const uint8_t*>(data), size, 0};
    if (mpg123_replace_reader_handle(mh, &MemRead, &MemSeek, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, &memory_) != MPG123_OK) {
        Close();
        return false;
    }
    return Start();
}

bool Mp3Decoder::Start() {
    auto* mh = static_cast<mpg123_handle*>(handle_);
    long rate = 0;
    int channels = 0, enc = 0;
    if (mpg123_getformat(mh, &rate, &channels, &enc) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2) {
        Close();
        return false;
    }
    // Always 16-bit at the stream's own rate and channel count.
    mpg123_format_none(mh);
    if (mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
        Close();
        return false;
    }
    rate_ = int(rate);
    channels_ = channels;
    if (mpg123_scan(mh) == MPG123_OK) {
        off_t samples = mpg123_length(mh);
        // Needs channels_ set above: 1000 stereo samples give 1000 * 4 = 4000 bytes.
        if (samples >= 0) length_ = int64_t(samples) * BlockAlign();
    }
    // Puts the read position back at the first sample after the scan.
    if (mpg123_seek(mh, 0, SEEK_SET) < 0) {
        Close();
        return false;
    }
    return true;
}

size_t Mp3Decoder::Read(void* out, size_t n) {
    if (handle_ == nullptr || out == nullptr) return 0;
    auto* mh = static_cast<mpg123_handle*>(handle_);
    // Whole frames only: a stereo request for 10 bytes becomes 8, and one for 3 reads nothing.
    n -= n % size_t(BlockAlign());
    size_t total = 0;
    while (total < n) {
        size_t done = 0;
        int r = mpg123_read(mh, static_cast<unsigned char*>(out) + total, n - total, &done);
        // Counted before the result is checked, since the final call can deliver bytes along with
        // its end status.
        total += done;
        // A format notice may carry no data and is not an end, so reading goes on.
        if (r == MPG123_NEW_FORMAT) continue;
        if (r != MPG123_OK) break;
        if (done == 0) break;
    }
    return total;
}

bool Mp3Decoder::SeekBytes(int64_t bytes) {
    if (handle_ == nullptr || bytes < 0) return false;
    auto* mh = static_cast<mpg123_handle*>(handle_);
    // mpg123 counts in samples per channel: byte 10 of a stereo stream seeks to sample 2, which
    // TellBytes reports as 8.
    return mpg123_seek(mh, off_t(bytes / BlockAlign()), SEEK_SET) >= 0;
}

int64_t Mp3Decoder::TellBytes() const {
    if (handle_ == nullptr) return -1;
    off_t s = mpg123_tell(static_cast<mpg123_handle*>(handle_));
    return s < 0 ? -1 : int64_t(s) * BlockAlign();
}

// Once the stream opens, rate and channels are set even if the result is kMp3TooLong; if opening
// fails they keep their old values.
Mp3DecodeResult DecodeMp3(const void* data, size_t size, std::vector<uint8_t>& pcm, int& rate, int& channels,
                          size_t max_bytes) {
    pcm.clear();
    Mp3Decoder d;
    if (!d.OpenMemory(data, size)) return kMp3Undecodable;
    rate = d.Rate();
    channels = d.Channels();
    const int64_t length = d.LengthBytes();
    if (length > int64_t(max_bytes)) return kMp3TooLong;
    if (length > 0) pcm.reserve(size_t(length));
    std::vector<uint8_t> chunk(65536);
    for (;;) {
        const size_t got = d.Read(chunk.data(), chunk.size());
        if (got == 0) break;
        // Catches streams whose length was unknown or understated. pcm never exceeds max_bytes, so
        // the subtraction cannot wrap: with a cap of 100000 and 65536 bytes held, a chunk above
        // 34464 is refused.
        if (got > max_bytes - pcm.size()) {
            pcm.clear();
            pcm.shrink_to_fit();
            return kMp3TooLong;
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + long(got));
    }
    // Read returns 0 for an error as well as the end, so a stream that breaks partway still counts
    // as decoded with what came before.
    return pcm.empty() ? kMp3Undecodable : kMp3Decoded;
}

}  // namespace platform
