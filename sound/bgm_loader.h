#pragma once
// Background music by number, one piece at a time: a load cache whose entries are MIDI entries
// (silent), streamed pieces or whole sounds. Numbers outside 0..count-1 are ignored.
#include <memory>
#include <string>
#include <vector>

#include "frame/load_cache.h"
#include "frame/smart_ptr.h"
#include "sound/audio_mixer.h"
#include "sound/long_sound.h"
#include "sound/sound_base.h"

// A sound that answers every operation and plays nothing (MIDI stands on it).
class CSoundNullDevice : public CSoundBase {
public:
    int Load(const char*) override { return 0; }
    int Release() override { return 0; }
    int Play() override { return 0; }
    int Resume() override { return 0; }
    int Stop() override { return 0; }
    int Pause() override { return 0; }
    bool IsPlaying() override { return false; }
    bool IsLoop() override { return loop_; }
    int SetLoop(bool loop) override {
        loop_ = loop;
        return 0;
    }
    int GetPos() override { return -1; }
    int SetPos(int) override { return -1; }
    int GetLength() override { return -1; }
    int SetVolume(int) override { return -1; }
    int GetVolume() override { return -10000; }

private:
    bool loop_ = false;
};

// MIDI music: every operation goes to its device, a null device.
class CMIDIOutput : public CSoundBase {
public:
    CMIDIOutput() : owner_(true), device_(new CSoundNullDevice) {}
    ~CMIDIOutput() override {
        if (owner_) delete device_;
    }
    CMIDIOutput(const CMIDIOutput&) = delete;
    CMIDIOutput& operator=(const CMIDIOutput&) = delete;
    int Load(const char* name) override { return device_->Load(name); }
    int Release() override { return device_->Release(); }
    int Play() override { return device_->Play(); }
    int Resume() override { return device_->Resume(); }
    int Stop() override { return device_->Stop(); }
    int Pause() override { return device_->Pause(); }
    bool IsPlaying() override { return device_->IsPlaying(); }
    bool IsLoop() override { return device_->IsLoop(); }
    int SetLoop(bool loop) override { return device_->SetLoop(loop); }
    int GetPos() override { return device_->GetPos(); }
    int SetPos(int ms) override { return device_->SetPos(ms); }
    int GetLength() override { return device_->GetLength(); }
    int SetVolume(int v) override { return device_->SetVolume(v); }
    int GetVolume() override { return device_->GetVolume(); }

private:
    bool owner_;
    CSoundBase* device_;
};

// Music streamed from a loose file on disk by a streaming player.
class CStreamSound : public CSoundBase {
public:
    // Takes the player (owned).
    explicit CStreamSound(peluLib::IzkLongSound* player);
    ~CStreamSound() override;
    CStreamSound(const CStreamSound&) = delete;
    CStreamSound& operator=(const CStreamSound&) = delete;

    // Keeps the full path; the file is opened at Play. 0.
    int Load(const char* name) override;
    int Release() override;
    // Reopens the file and plays from the start: 1 playing, 0 the file did not open.
    int Play() override;
    int Resume() override;
    int Stop() override;
    int Pause() override;
    bool IsPlaying() override;
    bool IsLoop() override { return loop_; }
    int SetLoop(bool loop) override {
        loop_ = loop;
        return 0;
    }
    int GetPos() override;
    int SetPos(int ms) override;
    int GetLength() override;
    int SetVolume(int volume) override;
    int GetVolume() override;

    peluLib::IzkLongSound* GetPlayer() const { return player_; }
    const std::string& GetPath() const { return path_; }

private:
    bool owner_ = true;
    peluLib::IzkLongSound* player_;
    std::string path_;
    bool loop_ = false;
};

class CBGMLoader : public CLoadCache {
public:
    // An empty fader pointer makes a new fader owned by the cache.
    explicit CBGMLoader(const smart_ptr<CVolumeFader>& fader = smart_ptr<CVolumeFader>());
    ~CBGMLoader() override;

    int Set(const std::string& list_file) override { return CLoadCache::Set(list_file); }
    // 1 when the table has no entries, else 0.
    int Set(const SLOAD_CACHE* table) override;

    // Creates and loads the entry on first use; age 0. Null for a bad number.
    CSoundBase* GetSound(int n);
    void PlayLoop(int n);
    void PlayOnce(int n);
    void Stop();
    void Pause();
    void Resume();
    int GetPlayingNo() const { return current_; }
    int GetPausedNo() const { return paused_; }
    bool IsPlaying(int n);
    bool IsMidi(int n) const { return n >= 0 && size_t(n) < midi_.size() && midi_[size_t(n)]; }
    smart_ptr<CVolumeFader> GetVolumeFader() { return fader_; }

    void AgeAll() override;

    void SetDisabled(bool disabled) { disabled_ = disabled; }
    bool IsDisabled() const { return disabled_; }
    // Set before the define file is read.
    void SetStreaming(bool streaming) { streaming_ = streaming; }
    bool IsStreaming() const { return streaming_; }

    // Tests: entries are made by this function instead of by kind (null restores the kinds).
    using Factory = CSoundBase* (*)(int index, bool midi, bool streaming);
    void SetFactory(Factory factory) { factory_ = factory; }

protected:
    void InnerRelease(int i) override;
    int InnerLoad(int i) override;
    void OnResize() override;
    void InnerReleaseAll() override;

private:
    void Start(int n, bool loop);

    int current_ = -1;
    int paused_ = -1;
    std::vector<std::unique_ptr<CSoundBase>> sounds_;
    std::vector<bool> midi_;
    smart_ptr<CVolumeFader> fader_;
    bool disabled_ = false;
    bool streaming_ = false;
    Factory factory_ = nullptr;
};
