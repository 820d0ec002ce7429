#pragma once
// A sound loaded whole into one static voice of the mixer, from a RIFF WAVE (PCM, or MP3 data)
// or a plain MP3 file, loose or in its folder's archive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/riff.h"
#include "sound/sound_base.h"

namespace platform {
class AudioVoice;
}

// Converts MP3 data to PCM once (16-bit at the stream's own rate and channel count).
class CAcm {
public:
    // The most PCM a whole-file sound may convert to: 60 s of 44,100 Hz 16-bit stereo.
    static constexpr size_t kMaxDecodedBytes = size_t(60) * 44100 * 2 * 2;

    CAcm() = default;
    virtual ~CAcm();
    CAcm(const CAcm&) = delete;
    CAcm& operator=(const CAcm&) = delete;

    // A whole MP3 file: 0, or 1 (header refused, see ParseMp3Header, or nothing converts).
    int Open(const uint8_t* bytes, size_t count);
    // 0; 1 no PCM format for the source format; 2 stream not opened; 3 longer than
    // kMaxDecodedBytes; 4 size 0.
    int OpenFormat(const SWaveFormat& source, const uint8_t* data, size_t count);
    const SWaveFormat* GetDestFormat() const { return open_ ? &dest_ : nullptr; }
    uint32_t GetDestSize() const { return open_ ? uint32_t(pcm_.size()) : 0; }
    bool IsOpen() const { return open_; }
    // Writes GetDestSize bytes: 0, or 1 not open.
    int ConvertAll(uint8_t* dest);
    void CloseStream();
    // The MP3 format of the last Open.
    const SMp3Format& GetMp3Format() const { return mp3_.format; }

private:
    SWaveFormat dest_;
    SMp3Header mp3_;
    std::vector<uint8_t> pcm_;
    bool open_ = false;
};

class CSound : public CSoundBase {
public:
    CSound();
    ~CSound() override;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    int Load(const char* name) override;
    int Release() override;
    int Play() override;
    int Resume() override;
    int Stop() override;
    int Pause() override;
    bool IsPlaying() override;
    bool IsLoop() override;
    int SetLoop(bool loop) override;
    int GetPos() override;
    int SetPos(int ms) override;
    int GetLength() override;
    int SetVolume(int volume) override;
    int GetVolume() override;

    // 0 or the failing step 1-10.
    virtual int Load(const std::string& name);
    virtual int ReleaseBuffer();
    virtual int Restore();
    virtual int GetFrequency();
    virtual int SetFrequency(int hz);

    static int ReleaseAll();
    static int RestoreAll();

    const std::string& GetFileName() const { return name_; }
    int GetByteRate() const { return byte_rate_; }
    int GetPauseCount() const { return pause_; }
    // The voice (null when nothing is loaded); tests and tools.
    std::shared_ptr<platform::AudioVoice> GetVoice() const;

private:
    std::shared_ptr<platform::AudioVoice> buffer_;
    std::string name_;
    int pause_ = 0;
    bool loop_ = false;
    int byte_rate_ = 0;
    int length_ = 0;
};
