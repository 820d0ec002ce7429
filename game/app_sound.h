#pragma once
// The sound services the application uses: the device holder and the music and effect loaders.
// Until the sound library is in the tree, silent stand-ins with the same interface take their
// place: they read their define files, keep their flags and never play.
#if __has_include("sound/se_loader.h")
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/se_loader.h"
#else
#include <string>
#include <vector>

#include "frame/load_cache.h"

class CDirectSound {
public:
    int SetMode(int mode) {
        if (mode == mode_) return 0;
        mode_ = mode;
        return 0;
    }
    int GetMode() const { return mode_; }

private:
    int mode_ = 7;
};

class CDirectSoundHolder {
public:
    static void AddUser() {
        if (Users()++ == 0) Create();
    }
    static void RemoveUser() {
        if (Users() > 0 && --Users() == 0) {
            delete Device();
            Device() = nullptr;
        }
    }
    static void Create() {
        delete Device();
        Device() = new CDirectSound;
    }
    static CDirectSound* Get() { return Device(); }
    static int GetUserCount() { return Users(); }

private:
    static int& Users() {
        static int n = 0;
        return n;
    }
    static CDirectSound*& Device() {
        static CDirectSound* d = nullptr;
        return d;
    }
};

class CSELoader : public CLoadCache {
public:
    CSELoader() = default;
    ~CSELoader() override { ReleaseAll(0x7FFFFFFF); }
    void RequestPlay(int) {}
    void RequestPlayIfIdle(int) {}
    void RequestPlayLoop(int) {}
    void RequestPlayLoopIfIdle(int) {}
    void Stop(int) {}
    bool IsPlaying(int) { return false; }
    void UpdateRequests() {}
    void FlushRequests() {}
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    bool IsDisabled() const { return disabled_; }

protected:
    void InnerRelease(int) override {}
    int InnerLoad(int) override { return disabled_ ? 1 : 0; }
    void OnResize() override {}
    void InnerReleaseAll() override {}

private:
    bool disabled_ = false;
};

class CBGMLoader : public CLoadCache {
public:
    CBGMLoader() = default;
    ~CBGMLoader() override { ReleaseAll(0x7FFFFFFF); }
    void PlayLoop(int n) {
        if (!disabled_ && IsValidIndex(n)) current_ = n;
    }
    void PlayOnce(int n) { PlayLoop(n); }
    void Stop() { current_ = -1; }
    void Pause() {}
    void Resume() {}
    int GetPlayingNo() const { return current_; }
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    bool IsDisabled() const { return disabled_; }
    void SetStreaming(bool streaming) { streaming_ = streaming; }
    bool IsStreaming() const { return streaming_; }

protected:
    void InnerRelease(int) override {}
    int InnerLoad(int) override { return 0; }
    void OnResize() override {}
    void InnerReleaseAll() override {}

private:
    int current_ = -1;
    bool disabled_ = false;
    bool streaming_ = false;
};
#endif
