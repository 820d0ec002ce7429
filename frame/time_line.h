#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

// Maps start times to values; each entry covers 16,777,215 ms from its start.
class CTimeLine {
public:
    // Inserts {start, value}; a start already present keeps its old value. Result 0.
    int Add(int32_t start, int32_t value);
    // The entry with the greatest start not above the time: 0 with value and offset set, or 1
    // (outputs untouched) when none covers the time.
    int Find(int32_t time, int32_t& value, int32_t& offset) const;
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        int64_t end;
        int32_t value;
    };
    std::map<int32_t, Entry> entries_;
};
