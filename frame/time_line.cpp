/*
 * Keeps starts in an ordered map, so a lookup tests only the nearest start at or before the time.
 */
#include "frame/time_line.h"

int CTimeLine::Add(int32_t start, int32_t value) {
    // Widened to 64 bits before adding, because a start near INT32_MAX would overflow int32_t.
    entries_.try_emplace(start, Entry{int64_t(start) + 0xFFFFFF, value});
    return 0;
}

int CTimeLine::Find(int32_t time, int32_t& value, int32_t& offset) const {
    auto it = entries_.upper_bound(time);
    if (it == entries_.begin()) return 1;
    --it;
    if (int64_t(time) >= it->second.end) return 1;
    value = it->second.value;
    offset = time - it->first;
    return 0;
}
