#pragma once
// PCM sources for the streaming player and the readers of sound files on disk (never from an
// archive). A source delivers PCM across the end of its file while looping; a source that does
// not loop delivers 0 at its end.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sound/riff.h"

namespace platform {
class Mp3Decoder;
}

namespace peluLib {

class IzkPCMstream {
public:
    virtual bool open(const std::string& file) = 0;
    // Returns the previous value.
    virtual bool setLoop(bool loop) = 0;
    virtual const SWaveFormat* getFormat() = 0;
    virtual uint32_t getLength() = 0;
    virtual uint32_t secondsToBytes(int seconds) = 0;
    virtual bool setPosition(uint32_t bytes) = 0;
    virtual int getLengthMs() = 0;
    // Whole seconds only: (ms / 1,000) x bytes per second.
    virtual uint32_t msToBytes(int ms) = 0;
    virtual int bytesToMs(uint32_t bytes) = 0;
    virtual int getPositionMs() = 0;
    virtual uint32_t Read(uint8_t* dest, uint32_t bytes) = 0;
    virtual ~IzkPCMstream() = default;
};

class IzkWaveFileReader {
public:
    virtual bool close() = 0;
    virtual bool Open(const std::string& file) = 0;
    virtual ~IzkWaveFileReader() = default;
    virtual uint32_t read(uint8_t* dest, uint32_t bytes) = 0;
    virtual int rewind() = 0;
    virtual int64_t seek(int64_t distance) = 0;
    virtual int64_t tell() = 0;
    virtual const SWaveFormat* getWaveFotmat() = 0;
    virtual uint32_t getDataSize() = 0;
};

// RIFF WAVE on disk.
class zkMmioFile : public IzkWaveFileReader {
public:
    ~zkMmioFile() override;
    bool close() override;
    bool Open(const std::string& file) override;
    uint32_t read(uint8_t* dest, uint32_t bytes) override;
    int rewind() override;
    int64_t seek(int64_t distance) override;
    int64_t tell() override;
    const SWaveFormat* getWaveFotmat() override;
    uint32_t getDataSize() override { return data_size_; }
    // The format block as allocated: max(chunk size, 18) bytes; its extra-byte count never
    // claims more than the block holds.
    const std::vector<uint8_t>& GetFormatBlock() const { return block_; }

private:
    std::string name_;
    std::FILE* file_ = nullptr;
    uint32_t data_size_ = 0;
    std::vector<uint8_t> block_;
    SWaveFormat format_;
    int64_t data_start_ = 0;
};

// A plain MP3 file: the data of the first frame from its fifth byte, to before a "TAG" block.
class zkMp3File : public IzkWaveFileReader {
public:
    ~zkMp3File() override;
    bool close() override;
    bool Open(const std::string& file) override;
    uint32_t read(uint8_t* dest, uint32_t bytes) override;
    int rewind() override;
    int64_t seek(int64_t distance) override;
    int64_t tell() override;
    const SWaveFormat* getWaveFotmat() override { return opened_ ? &wave_ : nullptr; }
    uint32_t getDataSize() override { return data_size_; }
    const SMp3Format& GetMp3Format() const { return mp3_; }
    int64_t GetDataStart() const { return data_start_; }

private:
    bool opened_ = false;
    std::FILE* file_ = nullptr;
    SMp3Format mp3_;
    SWaveFormat wave_;
    int64_t left_ = 0;
    uint32_t data_size_ = 0;
    int64_t data_start_ = 0;
};

// RIFF WAVE files holding PCM; loops by rewinding its reader.
class CzkRawWave : public IzkPCMstream {
public:
    ~CzkRawWave() override;
    bool open(const std::string& file) override;
    bool setLoop(bool loop) override;
    const SWaveFormat* getFormat() override { return format_; }
    uint32_t getLength() override { return getDataSize(); }
    uint32_t secondsToBytes(int seconds) override;
    bool setPosition(uint32_t bytes) override;
    int getLengthMs() override;
    uint32_t msToBytes(int ms) override;
    int bytesToMs(uint32_t bytes) override;
    int getPositionMs() override;
    uint32_t Read(uint8_t* dest, uint32_t bytes) override;
    virtual uint32_t getDataSize();

private:
    uint32_t BytesPerSecond() const;
    const SWaveFormat* format_ = nullptr;
    IzkWaveFileReader* reader_ = nullptr;
    bool loop_ = true;
    // The read place, kept after every read so that another thread may ask for it.
    std::atomic<int64_t> place_{0};
};

// MP3 files and MP3 data in RIFF WAVE files, decoded by the MP3 decoder to 16-bit PCM.
class zkACMtoPCM : public IzkPCMstream {
public:
    zkACMtoPCM();
    ~zkACMtoPCM() override;
    bool open(const std::string& file) override;
    bool setLoop(bool loop) override;
    const SWaveFormat* getFormat() override { return reader_ ? &dest_ : nullptr; }
    uint32_t getLength() override;
    uint32_t secondsToBytes(int seconds) override;
    bool setPosition(uint32_t bytes) override;
    int getLengthMs() override;
    uint32_t msToBytes(int ms) override;
    int bytesToMs(uint32_t bytes) override;
    int getPositionMs() override;
    uint32_t Read(uint8_t* dest, uint32_t bytes) override;

private:
    SWaveFormat dest_;
    IzkWaveFileReader* reader_ = nullptr;
    std::unique_ptr<platform::Mp3Decoder> decoder_;
    std::vector<uint8_t> source_;  // MP3 data of a RIFF file, decoded from memory
    bool loop_ = true;
    // Decoded bytes before the read place, kept after every read so that another thread may
    // ask for it while the decoder runs.
    std::atomic<int64_t> place_{0};
};

// Raw, then the MP3 decoder; null when neither opens the file.
IzkPCMstream* CreatePCMSource(const std::string& file);
// RIFF, then MP3; null when neither opens the file.
IzkWaveFileReader* CreateWaveFileReader(const std::string& file);

}  // namespace peluLib
