/*
 * Mixes the playing voices into one PCM stream and keeps their positions, stop points and
 * notifications in step with the frames mixed. One of three drivers asks for frames: the SDL
 * device callback, a pacing thread that discards the result, or a caller of RenderAudio. They
 * share one mixer, whose lock also covers the playback state of the voices. Callbacks reached
 * during a mix are collected under that lock and run after its release, so that they can call back
 * into voices. A voice registers itself when made and leaves the mixer in its destructor.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

// Later divisions by the block size and the rate rely on this check, so both OpenAudioOutput and
// AudioVoice::Create refuse a format that fails it.
bool AudioFormat::IsValid() const {
    return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1000 && rate <= 200000;
}

namespace {

struct Mixer {
    // Not recursive: code that holds it must not call the public functions or voice methods that
    // take it again.
    std::mutex lock;
    // Borrowed pointers; the destructor of a voice removes its entry under the lock, so a mix does
    // not meet a destroyed voice.
    std::vector<AudioVoice*> voices;
    AudioFormat format;
    bool open = false;
    bool headless = true;
    // The silent output that keeps time (see IsAudioPaced): frames mixed since the origin.
    bool paced = false;
    // Kept with paced_frames so that the frames due are counted from one fixed start, and rounding
    // does not add up from step to step.
    int64_t pace_origin_us = 0;
    uint64_t paced_frames = 0;
    std::vector<uint8_t> scratch;
    SDL_AudioDeviceID device = 0;
    std::string driver = "headless";
    // Left and right gain for each line, 0xFFFF being full. The mix applies only the master and
    // wave lines.
    uint16_t gains[kLineCount][2] = {{0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}};
    std::vector<int32_t> acc;
};

Mixer& M() {
    static Mixer* m = new Mixer;  // never destroyed: voices may outlive static destruction
    return *m;
}

// Counts successful opens since the process started; closing does not lower it.
std::atomic<int> g_open_count{0};
std::atomic<bool> g_refuse_notify{false};
std::atomic<bool> g_refuse_writes{false};

// Told once per process: the game plays on silently without an output device.
void TellNoOutput() {
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) std::fprintf(stderr, "nupira: no sound output (%s); playing silently\n", SDL_GetError());
}

// Unset, empty and "0" all mean no.
bool HeadlessAsked() {
    const char* h = std::getenv("NUPIRA_HEADLESS");
    return h && *h && std::strcmp(h, "0") != 0;
}

bool DummyAsked() {
    const char* d = std::getenv("SDL_AUDIODRIVER");
    return d && std::strcmp(d, "dummy") == 0;
}

// ---- the clock of the paced output ----

std::mutex g_clock_lock;
std::function<int64_t()> g_clock;

// A clock that was set runs under g_clock_lock, so it must not call SetAudioClock or NowUs itself.
int64_t NowUs() {
    {
        std::lock_guard<std::mutex> g(g_clock_lock);
        if (g_clock) return g_clock();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ClockSet() {
    std::lock_guard<std::mutex> g(g_clock_lock);
    return bool(g_clock);
}

using Callbacks = std::vector<std::function<void()>>;

// The caller holds the mixer's lock and runs the collected calls only after releasing it.
void MixLocked(uint8_t* out, size_t bytes, Callbacks& calls);

// The inner scope ends before the calls run, because a notification that writes to its voice would
// otherwise wait for a lock its own thread holds.
void SdlCallback(void*, Uint8* stream, int len) {
    Callbacks calls;
    {
        std::lock_guard<std::mutex> g(M().lock);
        MixLocked(stream, size_t(len), calls);
    }
    for (auto& c : calls) c();
}

}  // namespace

// Mixer internals that need the voices' private state.
struct AudioMixerAccess {
    // Returns a sample on the 16-bit signed scale whatever the source. 8-bit data is unsigned
    // around 128, so 0 becomes -32768 and 255 becomes 32512. A mono voice gives its single channel
    // for both sides.
    static int32_t Sample(const AudioVoice& v, size_t frame, int ch) {
        const uint8_t* p = v.pcm_->data() + frame * size_t(v.format_.BlockAlign());
        if (v.format_.bits == 16) {
            int c = ch < v.format_.channels ? ch : 0;
            return int16_t(uint16_t(p[c * 2] | (p[c * 2 + 1] << 8)));
        }
        int c = ch < v.format_.channels ? ch : 0;
        return (int32_t(p[c]) - 128) << 8;
    }

    // Mixes one voice into acc (frames × out channels); appends the notifications it reached.
    static void MixVoice(AudioVoice& v, int32_t* acc, size_t frames, const AudioFormat& out,
                         const uint16_t (*gains)[2], Callbacks& calls) {
        // A voice that is stopped or lost keeps its position, so a later Play goes on from there.
        if (!v.playing_ || v.lost_ || v.frames_ == 0) return;
        const uint64_t nframes = v.frames_;
        const int rate = v.frequency_ > 0 ? v.frequency_ : v.format_.rate;
        // Source frames per output frame, as 32.32 fixed point. A 22050 Hz voice in a 44100 Hz
        // output gives 0x80000000, half a frame, so each source frame spans two output frames.
        const uint64_t step = (uint64_t(rate) << 32) / uint64_t(out.rate);
        const bool wraps = v.kind_ == AudioVoice::kRing || v.loop_;

        // Volume is in hundredths of a decibel: -2000 is -20 dB and gives 10^-1 = 0.1. The minimum
        // is treated as full silence rather than a very small gain.
        double g = v.volume_ <= kVolumeMin ? 0.0 : (v.volume_ == 0 ? 1.0 : std::pow(10.0, v.volume_ / 2000.0));
        float gain[2];
        for (int s = 0; s < 2; ++s) {
            uint32_t m = gains[kLineMaster][s], w = gains[kLineWave][s];
            // The two lines multiply, so a master and a wave gain of about one half each leave a
            // quarter.
            double line = (m == 0xFFFF && w == 0xFFFF) ? 1.0 : (m / 65535.0) * (w / 65535.0);
            gain[s] = float(g * line);
        }

        const uint64_t start = v.pos_ >> 32;
        // It runs on past the end of a ring, so that stop points and notifications can be compared
        // as plain increasing numbers; the wrap happens only when the position is stored.
        uint64_t u = v.pos_;  // unwrapped within this mix, fixed point
        uint64_t stop_u = UINT64_MAX;
        if (v.kind_ == AudioVoice::kRing && v.stop_at_ != SIZE_MAX) {
            // The end of the ring is its start.
            uint64_t sf = v.stop_at_ >= v.size_ ? 0 : v.stop_at_ / size_t(v.format_.BlockAlign());
            // A stop frame behind the start belongs to the next lap. In a ring of 1000 frames
            // starting at 900, a stop at 100 becomes 1100. A stop equal to the start ends the
            // voice at once.
            stop_u = sf >= start ? sf : sf + nframes;
        }
        bool stopped = false;
        size_t i = 0;
        for (; i < frames; ++i) {
            uint64_t idx_u = u >> 32;
            if (idx_u >= stop_u) {
                // A step larger than one frame may have jumped past the stop, so the position is
                // set back to it exactly.
                u = stop_u << 32;
                stopped = true;
                break;
            }
            uint64_t idx = idx_u;
            if (idx >= nframes) {
                // A one-shot voice that has run out goes back to frame 0, so the next Play starts
                // from its beginning. The rest of the block gets nothing from it.
                if (!wraps) {
                    stopped = true;
                    u = 0;
                    break;
                }
                idx %= nframes;
            }
            uint32_t frac = uint32_t(u & 0xFFFFFFFF);
            uint64_t next = idx + 1;
            // The last frame blends into the first when the voice wraps, which avoids a click at
            // the seam; a one-shot voice holds its last frame instead.
            if (next >= nframes) next = wraps ? 0 : idx;
            int32_t s[2];
            for (int c = 0; c < 2; ++c) {
                int32_t a = Sample(v, size_t(idx), c);
                if (frac != 0) {
                    int32_t b = Sample(v, size_t(next), c);
                    // Linear interpolation: with a = 100, b = 200 and frac at one half, the result
                    // is 150. The product needs 64 bits, as a 17-bit difference meets a 32-bit
                    // fraction.
                    a += int32_t((int64_t(b - a) * frac) >> 32);
                }
                s[c] = a;
            }
            if (out.channels == 2) {
                // At a gain of exactly 1 the integer sample is added as it is, without a trip
                // through float.
                acc[i * 2] += gain[0] == 1.0f ? s[0] : int32_t(std::lrintf(float(s[0]) * gain[0]));
                acc[i * 2 + 1] += gain[1] == 1.0f ? s[1] : int32_t(std::lrintf(float(s[1]) * gain[1]));
            } else {
                // Both sides are averaged rather than added, so a stereo voice is no louder than a
                // mono one; only the left gain applies to a mono output.
                int32_t mono = v.format_.channels == 2 ? (s[0] + s[1]) / 2 : s[0];
                acc[i] += gain[0] == 1.0f ? mono : int32_t(std::lrintf(float(mono) * gain[0]));
            }
            u += step;
        }
        // Position notifications crossed between the start and the new place.
        const uint64_t end_u = u >> 32;
        if (v.on_position_) {
            for (size_t o : v.notify_offsets_) {
                uint64_t of = o / size_t(v.format_.BlockAlign());
                if (of >= nframes) continue;
                // An offset equal to the start was already reported by the mix that arrived there,
                // so it counts for the next lap. In a ring of 1000 frames going from 900 to 1100,
                // the offset of frame 50 becomes 1050 and is reported.
                uint64_t ou = of > start ? of : of + nframes;
                // A copy of the handler is stored, so replacing it later does not disturb a call
                // already collected.
                if (ou <= end_u) calls.push_back(v.on_position_);
            }
        }
        // Taken after the notifications, which need the unwrapped end. The fraction survives:
        // 1100.5 in a ring of 1000 becomes 100.5.
        if (wraps) u %= (nframes << 32);
        v.pos_ = u;
        if (stopped) {
            v.playing_ = false;
            // The stop point serves once; left in place, it would end the voice again as soon as
            // it was restarted.
            v.stop_at_ = SIZE_MAX;
            if (v.on_stop_) calls.push_back(v.on_stop_);
        }
    }
};

namespace {

void MixLocked(uint8_t* out, size_t bytes, Callbacks& calls) {
    Mixer& m = M();
    // The output is overwritten, not added to, and the voices advance by the frames that fit in
    // it. The caller must hold the lock throughout.
    const AudioFormat f = m.format;
    const int align = f.BlockAlign();
    const size_t frames = bytes / size_t(align);
    m.acc.assign(frames * size_t(f.channels), 0);
    for (AudioVoice* v : m.voices) AudioMixerAccess::MixVoice(*v, m.acc.data(), frames, f, m.gains, calls);
    for (size_t i = 0; i < frames * size_t(f.channels); ++i) {
        // Voices are summed in 32 bits and limited once here, so loud voices together flatten at
        // the 16-bit limits instead of wrapping round.
        int32_t s = std::clamp<int32_t>(m.acc[i], -32768, 32767);
        if (f.bits == 16) {
            out[i * 2] = uint8_t(s & 0xFF);
            out[i * 2 + 1] = uint8_t((s >> 8) & 0xFF);
        } else {
            out[i] = uint8_t((s >> 8) + 128);
        }
    }
    // Bytes short of a whole frame get silence: 10 bytes in 4-byte frames hold 2 frames and a tail
    // of 2. Silence is 0x80 in 8-bit audio and 0 in 16-bit.
    std::memset(out + frames * size_t(align), f.bits == 8 ? 0x80 : 0, bytes - frames * size_t(align));
}

// Mixes, into nothing, the frames that the output would have played since its origin. A stall
// (a suspended process) longer than a second is not made up for.
void PaceLocked(Callbacks& calls) {
    Mixer& m = M();
    if (!m.open || !m.paced) return;
    // A clock that runs backwards counts as no time passed.
    const int64_t elapsed = std::max<int64_t>(0, NowUs() - m.pace_origin_us);
    // At 22050 Hz, 10 ms make 220 frames due and 20 ms make 441, so the second step mixes 221 and
    // catches up the lost half.
    const uint64_t due = uint64_t(elapsed) * uint64_t(m.format.rate) / 1000000u;
    if (due <= m.paced_frames) return;
    const uint64_t frames = std::min<uint64_t>(due - m.paced_frames, uint64_t(m.format.rate));
    // Set to the full amount due even when fewer frames are mixed, which drops the excess of a
    // long stall instead of spreading it over later steps.
    m.paced_frames = due;
    m.scratch.resize(size_t(frames) * size_t(m.format.BlockAlign()));
    MixLocked(m.scratch.data(), m.scratch.size(), calls);
}

void Pace() {
    Callbacks calls;
    {
        std::lock_guard<std::mutex> g(M().lock);
        PaceLocked(calls);
    }
    for (auto& c : calls) c();
}

// The thread that paces the silent output in steps of about 10 ms, as a device's callback would.
// Each start has its generation; a thread runs while its generation is the current one.
struct Pacer {
    std::mutex lock;
    std::condition_variable wake;
    uint64_t generation = 0;
    std::thread thread;
};

Pacer& P() {
    static Pacer* p = new Pacer;  // never destroyed, like the mixer
    return *p;
}

// The Pacer's lock is released around Pace, since a notification run there may close the output
// and so enter StopPacer. The generation is checked again after each wait. An early wake does no
// harm, as the frames due come from the clock and not from the number of steps.
void PacerLoop(uint64_t generation) {
    Pacer& p = P();
    std::unique_lock<std::mutex> lk(p.lock);
    while (p.generation == generation) {
        p.wake.wait_for(lk, std::chrono::milliseconds(10));
        if (p.generation != generation) break;
        lk.unlock();
        // A test's clock moves only by PaceSilentAudio.
        if (!ClockSet()) Pace();
        lk.lock();
    }
}

void StartPacer() {
    Pacer& p = P();
    std::lock_guard<std::mutex> g(p.lock);
    const uint64_t generation = ++p.generation;
    // Assigning to a std::thread that is still joinable would end the process, so the old one is
    // detached first.
    if (p.thread.joinable()) p.thread.detach();  // an older one ends at its next step
    p.thread = std::thread(PacerLoop, generation);
}

void StopPacer() {
    Pacer& p = P();
    std::thread t;
    {
        std::lock_guard<std::mutex> g(p.lock);
        ++p.generation;
        // The thread is moved out so that the join happens without this lock, which PacerLoop must
        // take again before it can see the new generation and leave.
        t = std::move(p.thread);
    }
    p.wake.notify_all();
    if (!t.joinable()) return;
    // Closed from one of its own notifications: it ends by itself.
    if (t.get_id() == std::this_thread::get_id()) {
        t.detach();
    } else {
        t.join();
    }
}

}  // namespace

// Succeeds for any valid format, even when no device can be opened. NUPIRA_HEADLESS leaves time to
// RenderAudio, while the dummy driver or an SDL failure selects the paced silent output. An output
// already open is closed first.
bool OpenAudioOutput(const AudioFormat& format) {
    if (!format.IsValid()) return false;
    CloseAudioOutput();
    Mixer& m = M();
    bool headless = HeadlessAsked();
    bool paced = false;
    SDL_AudioDeviceID dev = 0;
    std::string driver = "headless";
    if (!headless && DummyAsked()) {
        headless = paced = true;
    } else if (!headless) {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            TellNoOutput();
            headless = paced = true;
        } else {
            SDL_AudioSpec want{}, have{};
            want.freq = format.rate;
            want.format = format.bits == 16 ? AUDIO_S16LSB : AUDIO_U8;
            want.channels = Uint8(format.channels);
            want.samples = 1024;
            want.callback = &SdlCallback;
            // With no changes allowed, SDL converts to the hardware itself and the callback gets
            // the requested format, so the mixer can use that format without looking at have.
            dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (dev == 0) {
                TellNoOutput();
                headless = paced = true;
            } else {
                const char* name = SDL_GetCurrentAudioDriver();
                driver = name ? name : "sdl";
            }
        }
    }
    if (paced) driver = "silent";
    {
        std::lock_guard<std::mutex> g(m.lock);
        m.format = format;
        m.headless = headless;
        m.paced = paced;
        m.pace_origin_us = NowUs();
        m.paced_frames = 0;
        m.device = dev;
        m.driver = driver;
        m.open = true;
    }
    // SDL opens a device paused. It is started only now, when the mixer holds the format the
    // callback will read.
    if (dev != 0) SDL_PauseAudioDevice(dev, 0);
    if (paced) StartPacer();
    ++g_open_count;
    return true;
}

void CloseAudioOutput() {
    Mixer& m = M();
    // Must come before the mixer's lock is taken: it may wait for the pacing thread, which needs
    // that lock to finish its step. With nothing running it returns without waiting.
    StopPacer();
    SDL_AudioDeviceID dev;
    {
        std::lock_guard<std::mutex> g(m.lock);
        dev = m.device;
        m.device = 0;
        m.open = false;
        m.paced = false;
        m.scratch = std::vector<uint8_t>();
    }
    // Closing waits for a running callback, which takes the mixer's lock: not under it.
    if (dev != 0) SDL_CloseAudioDevice(dev);
}

bool IsAudioOutputOpen() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().open;
}

AudioFormat AudioOutputFormat() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().format;
}

// A closed output counts as headless too, whatever the last open decided.
bool IsAudioHeadless() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().headless || !M().open;
}

std::string AudioDriverName() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().driver;
}

int AudioOpenCount() { return g_open_count; }

bool IsAudioPaced() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().open && M().paced;
}

// The frame count restarts with the new clock, because its zero may lie far from the old one. An
// empty function brings back the steady clock and lets the pacing thread mix again.
void SetAudioClock(std::function<int64_t()> now_us) {
    {
        std::lock_guard<std::mutex> g(g_clock_lock);
        g_clock = std::move(now_us);
    }
    // Read before the mixer's lock is taken, and after the clock's lock is released, so the two
    // are never held here in the opposite order to PaceLocked.
    const int64_t now = NowUs();
    std::lock_guard<std::mutex> g(M().lock);
    M().pace_origin_us = now;
    M().paced_frames = 0;
}

void PaceSilentAudio() { Pace(); }

void RenderAudio(void* out, size_t bytes) {
    Callbacks calls;
    {
        std::lock_guard<std::mutex> g(M().lock);
        // When a device or the pacer already drives the voices, mixing here would advance them
        // twice; the buffer is then left untouched.
        if (M().device != 0 || M().paced) return;
        MixLocked(static_cast<uint8_t*>(out), bytes, calls);
    }
    for (auto& c : calls) c();
}

// Takes effect from the next mix. A line out of range is ignored, while GetLineGain answers zeros
// for it.
void SetLineGain(int line, uint16_t left, uint16_t right) {
    if (line < 0 || line >= kLineCount) return;
    std::lock_guard<std::mutex> g(M().lock);
    M().gains[line][0] = left;
    M().gains[line][1] = right;
}

void GetLineGain(int line, uint16_t& left, uint16_t& right) {
    left = right = 0;
    if (line < 0 || line >= kLineCount) return;
    std::lock_guard<std::mutex> g(M().lock);
    left = M().gains[line][0];
    right = M().gains[line][1];
}

void ResetLineGains() {
    for (int i = 0; i < kLineCount; ++i) SetLineGain(i, 0xFFFF, 0xFFFF);
}

// ---- voices ----

std::shared_ptr<AudioVoice> AudioVoice::Create(Kind kind, const AudioFormat& format, size_t bytes,
                                               uint32_t flags) {
    if (!format.IsValid()) return nullptr;
    const size_t align = size_t(format.BlockAlign());
    // Rounds down to whole frames: 1001 bytes in 4-byte frames give 250 frames and a size of 1000.
    // At least one frame is required, as the cursor code divides by the frame count.
    size_t frames = bytes / align;
    if (frames == 0) return nullptr;
    std::shared_ptr<AudioVoice> v(new AudioVoice);
    v->kind_ = kind;
    v->format_ = format;
    // A ring loses the frequency flag, so SetFrequency refuses it and it plays at the rate of its
    // format.
    v->flags_ = kind == kRing ? (flags & ~uint32_t(kCtrlFrequency)) : flags;
    v->frames_ = frames;
    v->size_ = frames * align;
    v->pcm_ = std::make_shared<std::vector<uint8_t>>(v->size_, format.bits == 8 ? 0x80 : 0);
    std::lock_guard<std::mutex> g(M().lock);
    M().voices.push_back(v.get());
    return v;
}

std::shared_ptr<AudioVoice> AudioVoice::Duplicate() {
    if (kind_ != kStatic) return nullptr;
    std::shared_ptr<AudioVoice> v(new AudioVoice);
    v->kind_ = kind_;
    v->format_ = format_;
    v->flags_ = flags_;
    v->frames_ = frames_;
    v->size_ = size_;
    // The samples are shared, so a Write through either voice is heard in both. Position, volume,
    // frequency and notifications are not carried over.
    v->pcm_ = pcm_;
    std::lock_guard<std::mutex> g(M().lock);
    M().voices.push_back(v.get());
    return v;
}

AudioVoice::~AudioVoice() {
    std::lock_guard<std::mutex> g(M().lock);
    auto& vs = M().voices;
    vs.erase(std::remove(vs.begin(), vs.end(), this), vs.end());
}

bool AudioVoice::Write(size_t offset, const void* data, size_t n) {
    std::lock_guard<std::mutex> g(M().lock);
    if (lost_ || g_refuse_writes) return false;
    if (offset >= size_) return n == 0;
    // Data past the end is cut off and the call still succeeds; unlike a ring's playback, a write
    // does not wrap to the start.
    n = std::min(n, size_ - offset);
    std::memcpy(pcm_->data() + offset, data, n);
    return true;
}

size_t AudioVoice::Read(size_t offset, void* data, size_t n) const {
    std::lock_guard<std::mutex> g(M().lock);
    if (offset >= size_) return 0;
    n = std::min(n, size_ - offset);
    std::memcpy(data, pcm_->data() + offset, n);
    return n;
}

// Does not move the position, so it resumes after a Stop. A ring loops whatever the argument says.
bool AudioVoice::Play(bool loop) {
    std::lock_guard<std::mutex> g(M().lock);
    if (lost_) return false;
    loop_ = kind_ == kRing ? true : loop;
    playing_ = true;
    return true;
}

// Reports the stop only if the voice was playing, and calls the handler after releasing the lock.
// The position stays where it was.
void AudioVoice::Stop() {
    std::function<void()> cb;
    {
        std::lock_guard<std::mutex> g(M().lock);
        if (playing_) cb = on_stop_;
        playing_ = false;
        stop_at_ = SIZE_MAX;
    }
    if (cb) cb();
}

bool AudioVoice::IsPlaying() const {
    std::lock_guard<std::mutex> g(M().lock);
    return playing_ && !lost_;
}

bool AudioVoice::IsLooping() const {
    std::lock_guard<std::mutex> g(M().lock);
    return loop_;
}

size_t AudioVoice::GetPlayCursor() const {
    std::lock_guard<std::mutex> g(M().lock);
    // A one-shot voice may rest just past its last frame until the next mix notices the end, hence
    // the remainder.
    return size_t(pos_ >> 32) % frames_ * size_t(format_.BlockAlign());
}

// The next mix reads from the play position, so there is no separate margin ahead of it.
size_t AudioVoice::GetWriteCursor() const { return GetPlayCursor(); }

void AudioVoice::SetPlayCursor(size_t bytes) {
    std::lock_guard<std::mutex> g(M().lock);
    uint64_t f = bytes / size_t(format_.BlockAlign());
    // Past the end, the position becomes the last frame rather than wrapping. Any part of a frame
    // is dropped.
    if (f >= frames_) f = frames_ - 1;
    pos_ = f << 32;
}

// An offset in bytes that only a ring obeys; one at or past the size means the start of the ring.
void AudioVoice::StopAt(size_t offset) {
    std::lock_guard<std::mutex> g(M().lock);
    stop_at_ = offset;
}

bool AudioVoice::SetVolume(int volume) {
    if (!(flags_ & kCtrlVolume) || volume < kVolumeMin || volume > kVolumeMax) return false;
    std::lock_guard<std::mutex> g(M().lock);
    volume_ = volume;
    return true;
}

int AudioVoice::GetVolume() const {
    std::lock_guard<std::mutex> g(M().lock);
    return volume_;
}

bool AudioVoice::SetFrequency(int hz) {
    if (!(flags_ & kCtrlFrequency)) return false;
    // Zero is allowed and returns the voice to the rate of its format.
    if (hz != 0 && (hz < kFrequencyMin || hz > kFrequencyMax)) return false;
    std::lock_guard<std::mutex> g(M().lock);
    frequency_ = hz;
    return true;
}

int AudioVoice::GetFrequency() const {
    std::lock_guard<std::mutex> g(M().lock);
    return frequency_ > 0 ? frequency_ : format_.rate;
}

// Replaces both handlers and all offsets, which are byte positions in the voice. The two handlers
// are stored only if the voice was made with the notify flag.
bool AudioVoice::SetNotifications(std::vector<size_t> offsets, std::function<void()> on_position,
                                  std::function<void()> on_stop) {
    if (!(flags_ & kCtrlNotify) || g_refuse_notify) return false;
    std::lock_guard<std::mutex> g(M().lock);
    notify_offsets_ = std::move(offsets);
    on_position_ = std::move(on_position);
    on_stop_ = std::move(on_stop);
    return true;
}

bool AudioVoice::IsLost() const {
    std::lock_guard<std::mutex> g(M().lock);
    return lost_;
}

// Playback ends without the stop handler being called, and Write and Play fail until Restore. The
// samples are kept.
void AudioVoice::MarkLost() {
    std::lock_guard<std::mutex> g(M().lock);
    lost_ = true;
    playing_ = false;
}

// Only lifts the loss; the voice stays silent until Play is called again.
void AudioVoice::Restore() {
    std::lock_guard<std::mutex> g(M().lock);
    lost_ = false;
}

void AudioVoice::SetRefuseNotifications(bool refuse) { g_refuse_notify = refuse; }

void AudioVoice::SetRefuseWrites(bool refuse) { g_refuse_writes = refuse; }

}  // namespace platform
