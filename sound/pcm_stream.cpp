/*
 * Turns a music file into a stream of PCM bytes in two layers. Readers find the audio bytes in a
 * RIFF/WAVE or MP3 file and stay within them; sources sit on a reader and hand out PCM, either as
 * stored or decoded from MP3. CreatePCMSource tries the plain source first and the decoding one
 * second, and each lets CreateWaveFileReader pick its reader. Sources note their place after
 * reading or seeking, and positions in time are worked out from it. A source owns its reader, and
 * open has to succeed before data can be read.
 */
#include "sound/pcm_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/fs.h"
#include "platform/mp3.h"
#include "sound/sound_log.h"

namespace peluLib {
namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool ReadAt(std::FILE* f, int64_t pos, void* buf, size_t n) {
    return std::fseek(f, long(pos), SEEK_SET) == 0 && std::fread(buf, 1, n, f) == n;
}

int64_t FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

// Finds a chunk `id` among the chunks in [pos, end): its body's offset and size.
bool FindChunk(std::FILE* f, int64_t pos, int64_t end, const char* id, int64_t& body, uint32_t& size) {
    uint8_t h[8];
    while (pos + 8 <= end) {
        if (!ReadAt(f, pos, h, 8)) return false;
        uint32_t len = Le32(h + 4);
        if (std::memcmp(h, id, 4) == 0) {
            body = pos + 8;
            size = len;
            return true;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte: from 36 with
        // length 5 the next is at 36 + 8 + 5 + 1 = 50. The 64-bit sum keeps a huge length from
        // wrapping back.
        pos += 8 + int64_t(len) + (len & 1);
    }
    return false;
}

uint32_t AvgBytes(const SWaveFormat* f) {
    if (f == nullptr) return 0;
    if (f->avg_bytes_per_sec) return f->avg_bytes_per_sec;
    return f->samples_per_sec * f->block_align;
}

}  // namespace

// ---- zkMmioFile ----

zkMmioFile::~zkMmioFile() { zkMmioFile::close(); }  // this class's: a destructor dispatches no further

bool zkMmioFile::close() {
    if (file_ == nullptr) return false;
    std::fclose(file_);
    file_ = nullptr;
    block_.clear();
    return true;
}

bool zkMmioFile::Open(const std::string& file) {
    close();
    name_ = file;
    file_ = platform::OpenStream(file, "rb");
    if (file_ == nullptr) {
        SoundErrorLog("CSound::LoadWaveFile : mmioOpenの失敗");
        return false;
    }
    uint8_t h[12];
    int64_t size = FileSize(file_);
    if (size < 12 || !ReadAt(file_, 0, h, 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) {
        close();
        return false;
    }
    // The RIFF size leaves out its own 8-byte header: a field of 36,036 ends at 36,044. In a file
    // cut short the real size wins.
    int64_t end = std::min<int64_t>(size, 8 + int64_t(Le32(h + 4)));
    int64_t fmt_body = 0, data_body = 0;
    uint32_t fmt_size = 0, data_size = 0;
    if (!FindChunk(file_, 12, end, "fmt ", fmt_body, fmt_size) || fmt_size < 16 || fmt_body + fmt_size > end) {
        SoundErrorLog("CSound::LoadWaveFile : fmtチャンクが指定できない");
        close();
        return false;
    }
    // The block holds the chunk (at least the 18-byte record); the extra-byte count is cut to
    // what the block holds, so no reader of it goes past its end.
    block_.assign(std::max<size_t>(fmt_size, 18), 0);
    if (!ReadAt(file_, fmt_body, block_.data(), fmt_size)) {
        close();
        return false;
    }
    format_ = ReadWaveFormat(block_.data(), block_.size());
    // A 40-byte chunk leaves 40 - 18 = 22 extra bytes, so a stated 100 becomes 22; a 16-byte one
    // has zeros in the two added bytes and gives 0.
    format_.cb_size = uint16_t(std::min<size_t>(format_.cb_size, block_.size() - 18));
    block_[16] = uint8_t(format_.cb_size & 0xFF);
    block_[17] = uint8_t(format_.cb_size >> 8);
    // The search starts behind the format chunk, so the data chunk must follow it.
    if (!FindChunk(file_, fmt_body + fmt_size + (fmt_size & 1), end, "data", data_body, data_size)) {
        SoundErrorLog("CSound::LoadWaveFile : データチャンクに行けない");
        close();
        return false;
    }
    // A stated 1,000,000 bytes in a file of 500,044 with the body at 44 becomes 500,000.
    data_size_ = uint32_t(std::min<int64_t>(data_size, std::max<int64_t>(0, size - data_body)));
    data_start_ = data_body;
    std::fseek(file_, long(data_start_), SEEK_SET);
    return true;
}

uint32_t zkMmioFile::read(uint8_t* dest, uint32_t bytes) {
    if (file_ == nullptr || dest == nullptr) return 0;
    // Reading ends with the data chunk, so chunks behind it are not played as sound. With 100
    // bytes left, a request for 200 gives 100.
    int64_t pos = std::ftell(file_) - data_start_;
    int64_t left = int64_t(data_size_) - pos;
    if (left <= 0) return 0;
    size_t n = size_t(std::min<int64_t>(bytes, left));
    return uint32_t(std::fread(dest, 1, n, file_));
}

int zkMmioFile::rewind() {
    if (file_ == nullptr) return -1;
    return std::fseek(file_, long(data_start_), SEEK_SET) == 0 ? 0 : -1;
}

int64_t zkMmioFile::seek(int64_t distance) {
    if (file_ == nullptr) return -1;
    int64_t pos = std::ftell(file_) - data_start_ + distance;
    // Clamped to the data: 100 bytes in, a distance of -500 goes to the first byte. The result is
    // an offset in the file, unlike tell, which counts from the start of the data.
    pos = std::clamp<int64_t>(pos, 0, data_size_);
    std::fseek(file_, long(data_start_ + pos), SEEK_SET);
    return data_start_ + pos;
}

int64_t zkMmioFile::tell() {
    if (file_ == nullptr) return -1;
    return std::ftell(file_) - data_start_;
}

const SWaveFormat* zkMmioFile::getWaveFotmat() { return file_ ? &format_ : nullptr; }

// ---- zkMp3File ----

zkMp3File::~zkMp3File() { zkMp3File::close(); }  // this class's: a destructor dispatches no further

bool zkMp3File::close() {
    if (!opened_ && file_ == nullptr) return false;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    opened_ = false;
    return true;
}

bool zkMp3File::Open(const std::string& file) {
    close();
    file_ = platform::OpenStream(file, "rb");
    if (file_ == nullptr) return false;
    int64_t size = FileSize(file_);
    data_start_ = 0;
    if (size <= 128) {
        close();
        return false;
    }
    uint8_t h[10];
    if (!ReadAt(file_, 0, h, 10)) {
        SoundErrorLog("zkMp3Fileでファイル読み込みに失敗");
        close();
        return false;
    }
    if (h[0] == 'I') {
        if (std::memcmp(h, "ID3", 3) != 0) {
            close();
            return false;
        }
        // The tag size is stored as four 7-bit digits and leaves out the 10-byte header: 0, 0, 2,
        // 1 gives 2 x 128 + 1 + 10 = 267. From version 4 a flag tells of a 10-byte footer as well.
        int64_t tag = ((int64_t(h[6]) * 128 + h[7]) * 128 + h[8]) * 128 + h[9] + 10;
        if (h[3] > 3 && (h[5] & 0x10)) tag += 10;
        if (tag + 128 >= size) {
            close();
            return false;
        }
        // Overwrites the first four bytes of h, so that the checks below see a frame header
        // whether or not a tag came first.
        if (!ReadAt(file_, tag, h, 4)) {
            SoundErrorLog("zkMp3Fileでファイル読み込みに失敗");
            close();
            return false;
        }
        size -= tag;
        data_start_ += tag;
    }
    if (h[0] != 0xFF || (h[1] & 0xF8) == 0) {
        close();
        return false;
    }
    if (((h[1] >> 1) & 3) == 0) {
        SoundErrorLog("zkMp3File::Open MP3が無効なレイヤ");
        close();
        return false;
    }
    ParseMp3FrameHeader(h, mp3_, true);
    wave_ = SWaveFormat{};
    wave_.tag = mp3_.tag;
    wave_.channels = mp3_.channels;
    wave_.samples_per_sec = mp3_.samples_per_sec;
    wave_.avg_bytes_per_sec = mp3_.avg_bytes_per_sec;
    wave_.block_align = mp3_.block_align;
    wave_.cb_size = mp3_.cb_size;
    uint8_t t[3];
    if (!ReadAt(file_, data_start_ + size - 128, t, 3)) {
        close();
        return false;
    }
    // A closing tag of 128 bytes is left out of the data, and so are the four header bytes already
    // parsed: 10,000 bytes without a leading tag give 10,000 - 128 - 4 = 9,868 from offset 4.
    if (std::memcmp(t, "TAG", 3) == 0) size -= 128;
    size -= 4;
    data_start_ += 4;
    data_size_ = uint32_t(size);
    left_ = size;
    std::fseek(file_, long(data_start_), SEEK_SET);
    opened_ = true;
    return true;
}

uint32_t zkMp3File::read(uint8_t* dest, uint32_t bytes) {
    if (!opened_ || dest == nullptr) return 0;
    size_t n = size_t(std::min<int64_t>(bytes, left_));
    size_t got = std::fread(dest, 1, n, file_);
    if (got < n && std::ferror(file_)) SoundErrorLog("zkMp3File::readでファイル読み込みに失敗");
    left_ -= int64_t(got);
    return uint32_t(got);
}

int zkMp3File::rewind() {
    if (!opened_) return -1;
    std::fseek(file_, long(data_start_), SEEK_SET);
    left_ = data_size_;
    return 0;
}

int64_t zkMp3File::seek(int64_t distance) {
    if (distance == 0) return 0;
    if (!opened_) return -1;
    // The place stays within the data.
    int64_t pos = int64_t(data_size_) - left_ + distance;
    pos = std::clamp<int64_t>(pos, 0, data_size_);
    // left_ and the file position must move together: read limits itself by the first and tell
    // reports the second.
    left_ = int64_t(data_size_) - pos;
    std::fseek(file_, long(data_start_ + pos), SEEK_SET);
    return data_start_ + pos;
}

int64_t zkMp3File::tell() {
    if (!opened_) return -1;
    return std::ftell(file_) - data_start_;
}

// ---- CzkRawWave ----

CzkRawWave::~CzkRawWave() { delete reader_; }

bool CzkRawWave::open(const std::string& file) {
    delete reader_;
    reader_ = CreateWaveFileReader(file);
    // The format points into the reader just deleted, so it is cleared before anything can fail.
    format_ = nullptr;
    if (reader_ == nullptr) return false;
    format_ = reader_->getWaveFotmat();
    if (format_ == nullptr) {
        SoundErrorLog("CzkRawWave:getWaveFotmat失敗");
        delete reader_;
        reader_ = nullptr;
        return false;
    }
    // Compressed data is refused here so that CreatePCMSource goes on to the decoding source.
    if (format_->tag != kWaveFormatPcm) {
        delete reader_;
        reader_ = nullptr;
        format_ = nullptr;
        return false;
    }
    place_ = 0;
    return true;
}

bool CzkRawWave::setLoop(bool loop) {
    bool old = loop_;
    loop_ = loop;
    return old;
}

uint32_t CzkRawWave::getDataSize() { return reader_ ? reader_->getDataSize() : 0; }

uint32_t CzkRawWave::BytesPerSecond() const { return AvgBytes(format_); }

uint32_t CzkRawWave::secondsToBytes(int seconds) {
    // Whole frames whatever average the header states: 4 bytes x 44,100 x 4 seconds = 705,600, the
    // size zkLongSound asks for its ring.
    return format_ ? uint32_t(format_->block_align) * format_->samples_per_sec * uint32_t(seconds) : 0;
}

bool CzkRawWave::setPosition(uint32_t bytes) {
    if (!reader_) return false;
    // Cut to a whole frame, 1,003 to 1,000 with 4-byte frames, or samples and channels would be
    // read shifted. rewind comes first because seek is relative, and the place is read back since
    // seek may clamp.
    if (format_->block_align) bytes -= bytes % format_->block_align;
    reader_->rewind();
    reader_->seek(bytes);
    place_ = reader_->tell();
    return true;
}

int CzkRawWave::getLengthMs() {
    uint32_t b = BytesPerSecond();
    return b ? int(int64_t(getDataSize()) * 1000 / b) : 0;
}

// Divides first, so only whole seconds count: 2,700 ms at 176,400 bytes a second gives 352,800.
// Seeking by time therefore lands on a second.
uint32_t CzkRawWave::msToBytes(int ms) { return uint32_t(ms / 1000) * BytesPerSecond(); }

int CzkRawWave::bytesToMs(uint32_t bytes) {
    uint32_t b = BytesPerSecond();
    return b ? int(int64_t(bytes) * 1000 / b) : 0;
}

int CzkRawWave::getPositionMs() {
    uint32_t b = BytesPerSecond();
    if (!reader_ || b == 0) return -1;
    return int(place_ * 1000 / b);
}

uint32_t CzkRawWave::Read(uint8_t* dest, uint32_t n) {
    if (n == 0 || dest == nullptr || reader_ == nullptr) return 0;
    uint32_t got = reader_->read(dest, n);
    // One restart per call: with 300 bytes left of a 500-byte piece, a request for 1,000 gets 800,
    // and the ring writer carries the rest over.
    if (got < n && loop_) {
        reader_->rewind();
        got += reader_->read(dest + got, n - got);
    }
    place_ = reader_->tell();
    return got;
}

// ---- zkACMtoPCM ----

zkACMtoPCM::zkACMtoPCM() = default;

zkACMtoPCM::~zkACMtoPCM() { delete reader_; }

bool zkACMtoPCM::open(const std::string& file) {
    delete reader_;
    reader_ = CreateWaveFileReader(file);
    decoder_.reset();
    if (reader_ == nullptr) return false;
    const SWaveFormat* src = reader_->getWaveFotmat();
    auto fail = [this] {
        delete reader_;
        reader_ = nullptr;
        decoder_.reset();
        return false;
    };
    if (src == nullptr) {
        SoundErrorLog("zkACMtoPCM:getWaveFotmat失敗");
        return fail();
    }
    // Plain PCM belongs to CzkRawWave; only MP3 passes the next test.
    if (src->tag == kWaveFormatPcm) return fail();
    if (src->tag != kWaveFormatMpegLayer3) {
        SoundErrorLog("zkACMtoPCM::open acmFormatSuggest. No such ACM? " + std::to_string(src->tag));
        return fail();
    }
    decoder_ = std::make_unique<platform::Mp3Decoder>();
    bool opened;
    if (dynamic_cast<zkMp3File*>(reader_) != nullptr) {
        // The decoder reads the whole file itself, from its first frame.
        opened = decoder_->OpenFile(file);
    } else {
        // An MP3 stream inside a RIFF file: only the data chunk goes to the decoder, so it meets
        // no chunk headers. The buffer shrinks to what was really read.
        source_.assign(reader_->getDataSize(), 0);
        reader_->rewind();
        source_.resize(reader_->read(source_.data(), uint32_t(source_.size())));
        opened = decoder_->OpenMemory(source_.data(), source_.size());
    }
    if (!opened) {
        SoundErrorLog("zkACMtoPCM::open acmStreamOpen. No such ACM? " + std::to_string(src->tag));
        return fail();
    }
    dest_ = SWaveFormat{};
    dest_.tag = kWaveFormatPcm;
    // Taken from the decoder, not from the file's header, since these fields describe the bytes
    // Read delivers.
    dest_.channels = uint16_t(decoder_->Channels());
    dest_.samples_per_sec = uint32_t(decoder_->Rate());
    dest_.bits_per_sample = 16;
    dest_.block_align = uint16_t(decoder_->BlockAlign());
    dest_.avg_bytes_per_sec = dest_.samples_per_sec * dest_.block_align;
    place_ = 0;
    return true;
}

bool zkACMtoPCM::setLoop(bool loop) {
    bool old = loop_;
    loop_ = loop;
    return old;
}

uint32_t zkACMtoPCM::getLength() {
    if (!decoder_) return 0;
    int64_t n = decoder_->LengthBytes();
    // A length that is unknown or does not fit in 32 bits becomes 0, which zkLongSound turns into
    // -2 and then does no wrapping by length.
    return n > 0 && n < 0xFFFFFFFFll ? uint32_t(n) : 0;
}

uint32_t zkACMtoPCM::secondsToBytes(int seconds) {
    return decoder_ ? dest_.avg_bytes_per_sec * uint32_t(seconds) : 0;
}

bool zkACMtoPCM::setPosition(uint32_t bytes) {
    if (!decoder_) return false;
    bool ok = decoder_->SeekBytes(bytes - bytes % dest_.block_align);
    // Read back even when the seek failed, so place_ follows where the decoder stands.
    place_ = decoder_->TellBytes();
    return ok;
}

int zkACMtoPCM::getLengthMs() {
    return dest_.avg_bytes_per_sec ? int(int64_t(getLength()) * 1000 / dest_.avg_bytes_per_sec) : 0;
}

uint32_t zkACMtoPCM::msToBytes(int ms) { return uint32_t(ms / 1000) * dest_.avg_bytes_per_sec; }

int zkACMtoPCM::bytesToMs(uint32_t bytes) {
    return dest_.avg_bytes_per_sec ? int(int64_t(bytes) * 1000 / dest_.avg_bytes_per_sec) : 0;
}

int zkACMtoPCM::getPositionMs() {
    if (!decoder_ || dest_.avg_bytes_per_sec == 0) return -1;
    return int(place_ * 1000 / dest_.avg_bytes_per_sec);
}

uint32_t zkACMtoPCM::Read(uint8_t* dest, uint32_t n) {
    if (!decoder_ || dest == nullptr) return 0;
    // Whole sample frames only, so that a short read always means the end of the stream.
    n -= n % dest_.block_align;
    uint32_t got = uint32_t(decoder_->Read(dest, n));
    // Looping starts again at the beginning; without a loop the end delivers fewer bytes, then 0.
    bool rewound = false;
    // Repeats until the request is filled: 300 bytes left of a 500-byte stream and 1,000 asked
    // gives 300 + 500 + 200. Two empty reads in a row, each after a restart, end it, or an empty
    // stream would loop for ever.
    while (got < n && loop_) {
        if (!decoder_->SeekBytes(0)) break;
        uint32_t more = uint32_t(decoder_->Read(dest + got, n - got));
        if (more == 0 && rewound) break;
        rewound = more == 0;
        got += more;
    }
    place_ = decoder_->TellBytes();
    return got;
}

// ---- factories ----

IzkPCMstream* CreatePCMSource(const std::string& file) {
    // Plain PCM first, since the decoding source refuses it; a compressed file is opened a second
    // time. The caller owns the result, which is null when neither takes the file.
    IzkPCMstream* s = new CzkRawWave;
    if (s->open(file)) return s;
    delete s;
    s = new zkACMtoPCM;
    if (s->open(file)) return s;
    delete s;
    return nullptr;
}

IzkWaveFileReader* CreateWaveFileReader(const std::string& file) {
    // A RIFF file stays with zkMmioFile even when it holds MP3 data; zkMp3File gets bare MP3
    // files. The caller owns the reader.
    IzkWaveFileReader* r = new zkMmioFile;
    if (r->Open(file)) return r;
    delete r;
    r = new zkMp3File;
    if (r->Open(file)) return r;
    delete r;
    return nullptr;
}

}  // namespace peluLib
