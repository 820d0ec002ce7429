#pragma once
// Music fades on the mixer's line gains (0 master, 1 wave, 2 synth, 3 CD). Only this process's
// output is touched, never the system's volume.
#include <cstdint>
#include <string>

#include "frame/interval_timer.h"
#include "frame/timer.h"

class CAudioMixer {
public:
    static constexpr int kLines = 4;

    // Opens and saves every line's left/right gain.
    CAudioMixer();
    // Restores every found line.
    virtual ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // 0; 1 close failed; 2 no mixer; 3 open failed; 4 lines not read.
    int OpenMixer();
    // 0 (every found line restored).
    int CloseMixer();
    // Volume limited to 0xFFFF, balance to -0x7FFF..0x8000: 0, or -1 for a line not found.
    int SetLineVolume(int line, int64_t volume, int balance);
    // The saved gain times factor, keeping the saved left/right ratio, plus balance.
    int SetLineVolumeScaled(int line, double factor, int balance);
    // 0; 1 closed; 2 line not found.
    int RestoreLine(int line);
    // 0; -1 for a bad line.
    int GetSavedVolume(int line, uint32_t* left, uint32_t* right) const;
    bool IsOpened() const { return opened_; }
    bool IsFound(int line) const { return line >= 0 && line < kLines && found_[line]; }

    // A line's channel count (2; 1 takes the volume on both sides and ignores the balance).
    void SetLineChannels(int line, int channels);

    // The message of a mixer error code, then the caller's text, to the error log.
    static void ReportError(int code, const std::string& text);
    static const char* ErrorText(int code);

private:
    bool found_[kLines] = {};
    uint32_t saved_left_[kLines] = {};
    uint32_t saved_right_[kLines] = {};
    int channels_[kLines] = {2, 2, 2, 2};
    bool opened_ = false;
    bool handle_ = false;
};

class CVolumeFader : public CAppIntervalTimer {
public:
    CVolumeFader();
    ~CVolumeFader() override;

    // Fades the line out over ms (0: silent at once); runs one step now and starts the timer:
    // StartTimer's result, else 0. -1 for a bad line.
    int FadeOut(int line, int ms);
    // The line stops fading and gets its saved gain back. 0.
    int Stop(int line);
    // Halts every fade; the gains stay where they are.
    void StopAll();
    void OnTimer() override;

    bool IsFading(int line) const { return line >= 0 && line < CAudioMixer::kLines && channels_[line].fading; }
    CAudioMixer& GetMixer() { return mixer_; }

private:
    struct Channel {
        CTimerEx timer;
        int duration = 0;
        bool fading = false;
    };
    CAudioMixer mixer_;
    Channel channels_[CAudioMixer::kLines];
};
