/*
 * Keeps the last sound failure text behind a lock and splits or joins times in milliseconds.
 */
#include "sound/sound_base.h"

#include <mutex>
#include <string>

#include "sound/sound_log.h"

namespace {
std::mutex g_log_lock;
// Callers hold g_log_lock, since the reference leads to the one shared string.
std::string& LastText() {
    static std::string text;
    return text;
}
}  // namespace

void SoundErrorLog(const std::string& text) {
    std::lock_guard<std::mutex> g(g_log_lock);
    LastText() = text;
}

std::string LastSoundError() {
    std::lock_guard<std::mutex> g(g_log_lock);
    return LastText();
}

void ClearSoundError() {
    std::lock_guard<std::mutex> g(g_log_lock);
    LastText().clear();
}

// A null pointer skips its part. The remainders cut each part below the next larger unit: 3723004
// gives 1, 2, 3 and 4.
int CSoundBase::MsToTime(int ms, int* hours, int* minutes, int* seconds, int* millis) {
    if (ms < 0) return -1;
    if (hours) *hours = ms / 3600000;
    if (minutes) *minutes = ms / 60000 % 60;
    if (seconds) *seconds = ms / 1000 % 60;
    if (millis) *millis = ms % 1000;
    return 0;
}

int CSoundBase::TimeToMs(int* ms, int hours, int minutes, int seconds, int millis) {
    if (hours < 0 || minutes < 0 || seconds < 0 || millis < 0) return -1;
    long long t = hours * 3600000LL + minutes * 60000LL + seconds * 1000LL + millis;
    if (ms) *ms = int(t);
    return 0;
}
