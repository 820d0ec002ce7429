#pragma once
// The audio part: one output stream at the device format, fed by a software mixer of voices.
//
// Static voices play a block of PCM that duplicates share (each with its own cursor, loop,
// volume and frequency). Ring voices serve streams: they play a ring buffer looping, report
// their play and write cursors, call notifications when the play cursor crosses given offsets
// and when they stop, and take writes while the output reads (one lock guards the mixer).
// Every PCM voice is scaled by its volume and by the master and wave line gains.
//
// Backends: SDL2's audio callback; a headless sink (NUPIRA_HEADLESS=1) that renders only when
// asked (RenderAudio), so tests are exact; or, when no output device can be opened or with
// SDL_AUDIODRIVER=dummy, a silent output that keeps time: a thread mixes into nothing at the
// output's rate, so voices move on, end and notify as on a device.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioFormat {
    int channels = 2;  // 1 or 2
    int bits = 16;     // 8 (unsigned) or 16 (signed, little-endian)
    int rate = 22050;
    int BlockAlign() const { return channels * bits / 8; }
    int BytesPerSecond() const { return rate * BlockAlign(); }
    bool IsValid() const;
    bool operator==(const AudioFormat&) const = default;
};

// ---- output ----

// Opens the output at `format` (closing an open one first). The headless sink is used when
// asked for, or when no real device can be opened. False only for an invalid format.
bool OpenAudioOutput(const AudioFormat& format);
void CloseAudioOutput();
bool IsAudioOutputOpen();
// The format the mixer renders (the one asked for at open).
AudioFormat AudioOutputFormat();
// True when no device plays: the headless sink or the silent output.
bool IsAudioHeadless();
// True when the silent output keeps time (no device could be opened, or SDL_AUDIODRIVER=dummy).
bool IsAudioPaced();
// Name of the output driver in use ("headless" for the sink, "silent" for the silent output).
std::string AudioDriverName();
// Number of successful OpenAudioOutput calls since start (tests).
int AudioOpenCount();
// Headless sink: mixes `bytes` bytes of output (whole frames) into `out`. Notifications are
// called on the calling thread, after the mix. Does nothing while a device or the silent output
// plays.
void RenderAudio(void* out, size_t bytes);
// Tests: the clock (microseconds, any origin) of the silent output, which then moves on only in
// PaceSilentAudio; an empty function gives the steady clock and the thread back. Either way the
// output's time starts again at the clock's now.
void SetAudioClock(std::function<int64_t()> now_us);
// The silent output mixes up to the clock's now, on the calling thread (notifications too).
void PaceSilentAudio();

// ---- line gains: 0 master, 1 wave, 2 synth, 3 CD; 0..0xFFFF per side, 0xFFFF at start ----
enum AudioLine : int { kLineMaster = 0, kLineWave = 1, kLineSynth = 2, kLineCD = 3, kLineCount = 4 };
void SetLineGain(int line, uint16_t left, uint16_t right);
void GetLineGain(int line, uint16_t& left, uint16_t& right);
// Back to 0xFFFF on every line (tests).
void ResetLineGains();

// ---- voices ----

constexpr int kVolumeMin = -10000;  // hundredths of a dB; 0 is the loudest
constexpr int kVolumeMax = 0;
constexpr int kFrequencyMin = 100;
constexpr int kFrequencyMax = 100000;

class AudioVoice {
public:
    enum Kind { kStatic, kRing };
    // Flags at creation.
    enum : uint32_t { kCtrlVolume = 1, kCtrlFrequency = 2, kCtrlNotify = 4 };

    // A zero-filled voice of `bytes` (rounded down to whole frames, at least one frame) in
    // `format`; null for an invalid format or size. A ring voice takes no frequency control.
    static std::shared_ptr<AudioVoice> Create(Kind kind, const AudioFormat& format, size_t bytes,
                                              uint32_t flags);
    // A new static voice over the same PCM block, stopped at 0, at full volume.
    std::shared_ptr<AudioVoice> Duplicate();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    Kind GetKind() const { return kind_; }
    const AudioFormat& Format() const { return format_; }
    size_t Size() const { return size_; }
    uint32_t Flags() const { return flags_; }

    // Copies `n` bytes into the block at `offset` (clipped to the block), under the mixer's lock.
    // False for a lost voice.
    bool Write(size_t offset, const void* data, size_t n);
    // Copies out of the block (tests, tools).
    size_t Read(size_t offset, void* data, size_t n) const;

    // Starts at the current cursor; ring voices always loop. False when lost.
    bool Play(bool loop);
    // Stops where it is (the stop notification is called).
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;
    // Play cursor in bytes (whole frames); the write cursor is where writing is safe.
    size_t GetPlayCursor() const;
    size_t GetWriteCursor() const;
    // Rounded down to whole frames; clipped to the block.
    void SetPlayCursor(size_t bytes);
    // Ring: stops when the play cursor reaches `offset` (exactly there); SIZE_MAX clears it.
    void StopAt(size_t offset);

    // Hundredths of a dB in kVolumeMin..kVolumeMax; false outside it or without the control.
    bool SetVolume(int volume);
    int GetVolume() const;
    // 0 = the format's rate, else kFrequencyMin..kFrequencyMax; false otherwise or without control.
    bool SetFrequency(int hz);
    int GetFrequency() const;

    // Offsets called when the play cursor reaches them, and at every stop. False without the
    // notify control, or when notifications are refused (SetRefuseNotifications).
    bool SetNotifications(std::vector<size_t> offsets, std::function<void()> on_position,
                          std::function<void()> on_stop);

    // A lost voice plays nothing until restored (nothing loses voices but the test hook).
    bool IsLost() const;
    void MarkLost();
    void Restore();

    // Tests: refuse every later SetNotifications; refuse every Write.
    static void SetRefuseNotifications(bool refuse);
    static void SetRefuseWrites(bool refuse);

private:
    friend struct AudioMixerAccess;
    AudioVoice() = default;

    Kind kind_ = kStatic;
    AudioFormat format_;
    uint32_t flags_ = 0;
    size_t size_ = 0;
    size_t frames_ = 0;
    std::shared_ptr<std::vector<uint8_t>> pcm_;
    // Mixer state, guarded by the mixer's lock.
    uint64_t pos_ = 0;  // frames, 32.32 fixed point
    bool playing_ = false;
    bool loop_ = false;
    bool lost_ = false;
    int volume_ = 0;
    int frequency_ = 0;
    size_t stop_at_ = SIZE_MAX;
    std::vector<size_t> notify_offsets_;
    std::function<void()> on_position_;
    std::function<void()> on_stop_;
};

}  // namespace platform
