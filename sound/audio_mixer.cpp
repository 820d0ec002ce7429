/*
 * Dims music by scaling the platform's per-line gains and puts them back afterwards. Opening the
 * mixer saves the gains of every line, and later fade steps are computed from these saved values,
 * not from the current gain, so repeated steps do not compound. The fader's timer turns elapsed
 * time into a factor for the mixer, which rebuilds the stereo balance from the saved pair. Closing
 * the mixer or stopping a fade writes the saved gains back.
 */
#include "sound/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "sound/sound_log.h"

namespace {
// a x b / c rounded, as the system's MulDiv; -1 for c = 0.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t p = int64_t(a) * b;
    int64_t q = p / c, r = p % c;
    // Halves round away from zero: 5 x 1 / 2 gives q = 2, r = 1 and becomes 3, while -5 x 1 / 2
    // becomes -3.
    if (2 * std::llabs(r) >= std::llabs(int64_t(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
    return int(q);
}
}  // namespace

const char* CAudioMixer::ErrorText(int code) {
    switch (code) {
    case 0: return "CAudioMixer::あれ？NOERRORが返ってますよ";
    case 2: return "CAudioMixer::デバイス識別子が不正または有効範囲外でした";
    case 4: return "CAudioMixer::指定したリソースは、最大許容数のクライアントにすでに割り当てられていました";
    case 5: return "CAudioMixer::指定したデバイスハンドルが不正です";
    case 6: return "CAudioMixer::デバイスドライバが存在しませんでした";
    case 7: return "CAudioMixer::必要なメモリを割り当てることができませんでした";
    case 10: return "CAudioMixer::フラグの指定が不正です";
    case 11: return "CAudioMixer::アドレスが不正です";
    case 1025: return "CAudioMixer::コントロールの参照が不正です";
    default: return "CAudioMixer::原因不明のエラーが起こりました";
    }
}

void CAudioMixer::ReportError(int code, const std::string& text) {
    SoundErrorLog(ErrorText(code));
    SoundErrorLog(text);
}

CAudioMixer::CAudioMixer() { opened_ = OpenMixer() == 0; }

CAudioMixer::~CAudioMixer() { CloseMixer(); }

int CAudioMixer::OpenMixer() {
    // Closing first restores the lines of an already open mixer, so the gains saved below are not
    // half-faded ones.
    if (CloseMixer() != 0) return 1;
    handle_ = true;
    for (int i = 0; i < kLines; ++i) {
        found_[i] = true;
        uint16_t l = 0, r = 0;
        platform::GetLineGain(i, l, r);
        saved_left_[i] = l;
        saved_right_[i] = channels_[i] == 1 ? l : r;
    }
    return 0;
}

int CAudioMixer::CloseMixer() {
    if (handle_) {
        // handle_ must still be set here, because RestoreLine refuses to work without it.
        for (int i = 0; i < kLines; ++i) RestoreLine(i);
    }
    handle_ = false;
    return 0;
}

void CAudioMixer::SetLineChannels(int line, int channels) {
    if (line >= 0 && line < kLines) channels_[line] = channels == 1 ? 1 : 2;
}

int CAudioMixer::SetLineVolume(int line, int64_t volume, int balance) {
    // The limits keep the unsigned products below within 32 bits.
    volume = std::clamp<int64_t>(volume, 0, 0xFFFF);
    balance = std::clamp(balance, -0x7FFF, 0x8000);
    if (!handle_) {
        SoundErrorLog("ミキサデバイスのハンドルがありませんでした");
        return -1;
    }
    if (!IsFound(line)) {
        SoundErrorLog(std::to_string(line) + "のIDのオーディオ コンポーネントは、このサウンドボードにはサポートされていませんでした");
        return -1;
    }
    const uint32_t v = uint32_t(volume);
    uint32_t left = v, right = v;
    if (channels_[line] != 1) {
        if (balance >= 0) {
            // A positive balance weakens the right side and a negative one the left: volume 1000
            // with balance 0x4000 gives left 1000, right 500.
            right = (uint32_t(0x8000 - balance) * v) >> 15;
        } else {
            left = v * uint32_t(balance + 0x7FFF) / 0x7FFF;
        }
    }
    platform::SetLineGain(line, uint16_t(left), uint16_t(right));
    return 0;
}

int CAudioMixer::SetLineVolumeScaled(int line, double factor, int balance) {
    if (line < 0 || line >= kLines) return -1;
    const int L = int(saved_left_[line]), R = int(saved_right_[line]);
    // A line saved as silent has no ratio to keep, and the divisions below would have a zero
    // divisor.
    if (L == 0 && R == 0) return SetLineVolume(line, 0, balance);
    int base, c;
    if (L >= R) {
        base = L;
        // The louder side becomes the volume and the ratio becomes a balance. Saved 40000/10000
        // gives c = 32768 - 8192 = 24576, from which SetLineVolume gets back 40000/10000; with
        // factor 0.5 it is 20000/5000.
        c = 0x8000 - MulDiv(0x8000, R, L);
    } else {
        base = R;
        c = MulDiv(0x7FFF, L, R) - 0x7FFF;
    }
    return SetLineVolume(line, int64_t(std::trunc(base * factor)), balance + c);
}

int CAudioMixer::RestoreLine(int line) {
    if (!handle_) return 1;
    if (!IsFound(line)) return 2;
    platform::SetLineGain(line, uint16_t(saved_left_[line]), uint16_t(saved_right_[line]));
    return 0;
}

int CAudioMixer::GetSavedVolume(int line, uint32_t* left, uint32_t* right) const {
    if (line < 0 || line >= kLines) return -1;
    if (left) *left = saved_left_[line];
    if (right) *right = saved_right_[line];
    return 0;
}

// ---- CVolumeFader ----

CVolumeFader::CVolumeFader() = default;

// The timer must stop while the mixer and channels still exist; the mixer's own destructor then
// restores the lines.
CVolumeFader::~CVolumeFader() { StopTimer(); }

int CVolumeFader::FadeOut(int line, int ms) {
    if (line < 0 || line >= CAudioMixer::kLines) return -1;
    Channel& c = channels_[line];
    c.timer.Reset();
    c.duration = ms;
    c.fading = true;
    // This step advances the other fading lines too. With ms = 0 it already silences the line.
    OnTimer();
    return IsTimerRunning() ? 0 : StartTimer();
}

int CVolumeFader::Stop(int line) {
    if (line < 0 || line >= CAudioMixer::kLines) return 0;
    // A line still marked as fading would be dimmed again by the next tick.
    channels_[line].fading = false;
    mixer_.RestoreLine(line);
    return 0;
}

void CVolumeFader::StopAll() {
    StopTimer();
    for (Channel& c : channels_) c.fading = false;
}

void CVolumeFader::OnTimer() {
    if (!mixer_.IsOpened()) return;
    bool any = false;
    for (int line = 0; line < CAudioMixer::kLines; ++line) {
        Channel& c = channels_[line];
        if (!c.fading) continue;
        any = true;
        // 500 ms into a 2000 ms fade the ratio is 0.25 and the gain factor 0.75. The 2.0 avoids a
        // division by zero and ends the fade in this step.
        double ratio = c.duration <= 0 ? 2.0 : double(c.timer.Get()) / double(c.duration);
        if (ratio > 1.0) {
            ratio = 1.0;
            c.fading = false;
        }
        mixer_.SetLineVolumeScaled(line, 1.0 - ratio, 0);
    }
    // The step that ends the last fade still counts it, so the timer stops one tick later.
    if (!any) StopTimer();
}
