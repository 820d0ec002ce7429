#include "frame/interval_timer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {
// Entries of destroyed timers become null while a sweep runs; the sweep removes them.
std::vector<CAppIntervalTimer*> g_timers;
int g_sweeping = 0;
}  // namespace

CAppIntervalTimer::~CAppIntervalTimer() {
    stopped_ = true;
    for (auto it = g_timers.begin(); it != g_timers.end();) {
        if (*it != this) {
            ++it;
        } else if (g_sweeping > 0) {
            *it++ = nullptr;
        } else {
            it = g_timers.erase(it);
        }
    }
}

int CAppIntervalTimer::StartTimer() {
    if (std::find(g_timers.begin(), g_timers.end(), this) == g_timers.end()) g_timers.push_back(this);
    stopped_ = false;
    return 0;
}

int CAppIntervalTimer::StopTimer() {
    stopped_ = true;
    return 0;
}

void CAppIntervalTimer::CallAllTimers() {
    ++g_sweeping;
    const bool outermost = g_sweeping == 1;
    for (size_t i = 0; i < g_timers.size();) {
        CAppIntervalTimer* t = g_timers[i];
        if (!t || t->stopped_) {
            // Only the outermost sweep removes entries, so a nested sweep cannot shift its walk.
            if (outermost)
                g_timers.erase(g_timers.begin() + std::ptrdiff_t(i));
            else
                ++i;
            continue;
        }
        t->OnTimer();
        // The walk only appends or nulls entries, so index i still holds this timer's slot.
        if (outermost && !g_timers[i])
            g_timers.erase(g_timers.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    --g_sweeping;
}

int CAppIntervalTimer::RegistrySize() { return int(g_timers.size()); }
