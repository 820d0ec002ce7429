#pragma once
// Streamed music: a worker thread keeps a 4-second ring voice filled from a PCM source. The
// ring plays looping; a notification at every quarter wakes the worker, which writes what the
// ring has played, never overtaking the play cursor. A looping source plays on across its end;
// a source that ends lets the queued audio play out, then the worker stops.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/thread.h"
#include "sound/pcm_stream.h"

class CDirectSound;
namespace platform {
class AudioVoice;
}

namespace peluLib {

class IzkLongSound {
public:
    virtual bool Play() = 0;
    virtual bool Open(const std::string& file, bool loop) = 0;
    virtual bool Stop() = 0;
    virtual bool Resume() = 0;
    virtual bool IsPlaying() = 0;
    virtual int GetFrequency() = 0;
    virtual int SetFrequency(int hz) = 0;
    virtual int GetLength() = 0;
    virtual int SetPosition(int ms) = 0;
    virtual int GetPosition() = 0;
    virtual int GetVolume() = 0;
    virtual int SetVolume(int volume) = 0;
    virtual uint32_t GetPlayedBytes() = 0;
    virtual const SWaveFormat* GetFormat() = 0;
    virtual ~IzkLongSound() = default;
};

class IzkStreamSoundHelper {
public:
    virtual ~IzkStreamSoundHelper() = default;
    virtual int Reset() = 0;
    virtual std::shared_ptr<platform::AudioVoice> CreateBuffer(int seconds) = 0;
    // Bytes written (0 at the end of a source that does not loop), or -1 when the ring refused.
    virtual int Write(uint32_t bytes) = 0;
    virtual uint32_t GetWritePos() = 0;
    virtual bool SetPosition(uint32_t bytes) = 0;
    virtual uint32_t GetSize() = 0;
};

// The ring writer: a write never wraps; what does not fit waits (the carry) for the next one.
class zkStreamSoundHelper : public IzkStreamSoundHelper {
public:
    zkStreamSoundHelper(CDirectSound* device, IzkPCMstream* source);
    ~zkStreamSoundHelper() override;
    int Reset() override;
    std::shared_ptr<platform::AudioVoice> CreateBuffer(int seconds) override;
    int Write(uint32_t bytes) override;
    uint32_t GetWritePos() override { return write_offset_; }
    bool SetPosition(uint32_t bytes) override;
    uint32_t GetSize() override { return size_; }
    uint32_t GetCarry() const { return carry_; }
    // Carry and write offset 0; the source keeps its place.
    void ClearRing() {
        carry_ = 0;
        write_offset_ = 0;
    }

private:
    CDirectSound* device_;
    std::shared_ptr<platform::AudioVoice> buffer_;
    IzkPCMstream* source_;
    uint32_t carry_ = 0;
    std::atomic<uint32_t> write_offset_{0};
    uint32_t size_ = 0;
    int seconds_ = 0;
    std::vector<uint8_t> scratch_;
};

// A wake-up that is lost when nobody waits (a pulse), with a way out for a thread asked to end.
class CPulseEvent {
public:
    void Pulse();
    // Waits for a pulse; returns at once, or on a later Invalidate+Pulse, when `valid` is false.
    void Wait(const std::atomic<bool>& valid);
    bool IsWaiting();

private:
    std::mutex lock_;
    std::condition_variable cv_;
    bool waiting_ = false;
    bool pulsed_ = false;
};

class zkLongSound : public CThread, public virtual IzkLongSound {
public:
    static constexpr int kSegments = 4;

    zkLongSound();
    ~zkLongSound() override;

    bool Play() override;
    bool Open(const std::string& file, bool loop) override;
    bool Stop() override;
    bool Resume() override;
    bool IsPlaying() override;
    int GetFrequency() override;
    int SetFrequency(int hz) override;
    int GetLength() override;
    int SetPosition(int ms) override;
    int GetPosition() override;
    int GetVolume() override;
    int SetVolume(int volume) override;
    uint32_t GetPlayedBytes() override;
    const SWaveFormat* GetFormat() override;

    int ThreadProc() override;

    // State, for tests and tools.
    bool IsReady() const { return ready_; }
    bool IsResumable() const { return resumable_; }
    bool IsNotifying() const { return notifying_; }
    uint32_t GetRingSize();
    const std::vector<size_t>& GetNotifyOffsets() const { return offsets_; }
    int64_t GetWrittenBytes() const { return written_; }
    platform::AudioVoice* GetVoice() const { return buffer_.get(); }
    // Waits (at least timeout_ms) until the worker has written all it can for the audio played so
    // far: it waits for a notification, or has polled twice, or plays out its end, or has ended.
    bool WaitIdle(int timeout_ms = 30000);

private:
    int OpenSource(const std::string& file);
    int PrepareBuffer();
    void Prefill(bool from_start);
    // Starts the worker and waits until it plays the ring or has ended; false when no thread.
    bool StartWorker();
    // 0 go on, 1 the source ended, 2 the ring refused a write.
    int Refill();
    void Drop();
    // Bytes queued between the play cursor and the writer; false for the empty answer.
    bool Queued(uint32_t& q);

    std::atomic<bool> notifying_{false};
    bool loop_ = true;
    std::atomic<bool> ready_{false};
    std::atomic<bool> resumable_{false};
    CDirectSound* device_ = nullptr;
    int segments_ = kSegments;
    zkStreamSoundHelper* writer_ = nullptr;
    std::shared_ptr<platform::AudioVoice> buffer_;
    std::vector<size_t> offsets_;
    std::shared_ptr<CPulseEvent> event_;
    IzkPCMstream* source_ = nullptr;
    uint32_t last_cursor_ = 0;
    std::atomic<int64_t> written_{0};
    int64_t length_ = -2;
    std::atomic<bool> draining_{false};
    std::atomic<bool> started_{false};
    std::atomic<uint32_t> polls_{0};
};

IzkLongSound* CreateLongSound();
IzkStreamSoundHelper* CreateStreamSoundHelper(CDirectSound* device, IzkPCMstream* source);

}  // namespace peluLib
