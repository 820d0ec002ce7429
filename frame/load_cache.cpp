#include "frame/load_cache.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "frame/file.h"
#include "frame/scan.h"

CLoadCache::CLoadCache() : listener_(new CLoadCacheListener) {}

CLoadCache::~CLoadCache() = default;

int CLoadCache::Set(const std::string& list_file) {
    if (!reset_allowed_ && count_ != 0) return 0;
    CFile file;
    if (file.Read(list_file) != 0) return 1;

    constexpr size_t kLine = 256;
    char line[kLine];
    size_t kept = 0;
    for (;;) {
        const int rc = file.ReadLine(line, kLine);
        if (rc == CFile::kLineEnd) break;
        if (rc != CFile::kLine) return 1;  // a line that does not fit makes the list unreadable
        if (line[0] != 0 && std::strncmp(line, "//", 2) != 0) ++kept;
    }

    // The new table is built beside the old one, which stays valid until the cache has moved
    // over (releasing the old entries may still look at their names).
    auto_array<SLOAD_CACHE> rows(kept + 1);
    auto_array<std::string> names(kept ? kept : 1);
    file.ResetReadLine();
    size_t n = 0;
    while (n < kept && file.ReadLine(line, kLine) == CFile::kLine) {
        if (line[0] == 0 || std::strncmp(line, "//", 2) == 0) continue;
        const char* p = line;
        names[n] = ScanWord(&p);
        int number = 0;
        if (ScanInt(&p, number) != 0) number = 0;
        rows[n].name = names[n].c_str();
        rows[n].number = number;
        ++n;
    }
    for (; n <= kept; ++n) rows[n] = SLOAD_CACHE{nullptr, 0};

    const SLOAD_CACHE* fresh = rows.Get();
    Set(fresh);
    if (table_ == fresh) {
        list_table_ = rows;
        list_names_ = names;
    }
    return 0;
}

int CLoadCache::Set(const SLOAD_CACHE* table) {
    if (!reset_allowed_ && count_ != 0) return 0;
    int n = 0;
    if (table) {
        while (n < INT_MAX && table[n].name && table[n].name[0]) ++n;
    }
    // The old entries are let go while the old table is still the current one, so that the
    // derived cache sees each table only with its own count.
    if (count_ != 0) Resize(0);
    table_ = table;
    Resize(n);
    for (int i = 0; i < count_; ++i) {
        priorities_[i] = table[i].number;
        ages_[i] = 0;
    }
    return 0;
}

void CLoadCache::Resize(int n) {
    InnerReleaseAll();
    loaded_.Release();
    priorities_.Release();
    ages_.Release();
    count_ = std::max(n, 0);
    if (count_ > 0) {
        loaded_.Allocate(size_t(count_));
        priorities_.Allocate(size_t(count_));
        ages_.Allocate(size_t(count_));
        OnResize();
        std::fill(loaded_.Get(), loaded_.Get() + count_, false);
    }
}

int CLoadCache::Load(int i, int priority) {
    if (!IsValidIndex(i)) return kBadIndex;
    if (priority != -1) {
        priorities_[i] = priority;
        ages_[i] = 0;
    }
    if (loaded_[i]) return 0;
    loaded_[i] = true;
    const int rc = InnerLoad(i);
    // A failed load leaves the entry unloaded, so that it never passes for loaded.
    if (rc != 0 && IsValidIndex(i)) loaded_[i] = false;
    return rc;
}

void CLoadCache::Release(int i) {
    if (!IsLoaded(i)) return;
    loaded_[i] = false;
    ages_[i] = 0;
    InnerRelease(i);
}

void CLoadCache::ReleaseRange(int first, int last, int p) {
    for (int i = std::max(first, 0); i < last && i < count_; ++i) {
        if (priorities_[i] <= p) Release(i);
    }
}

void CLoadCache::ReleaseAll(int p) { ReleaseRange(0, count_, p); }

void CLoadCache::ReleaseAgedRange(int first, int last, int n) {
    for (int i = std::max(first, 0); i < last && i < count_; ++i) {
        if (ages_[i] >= n) Release(i);
    }
}

void CLoadCache::ReleaseAged(int n) { ReleaseAgedRange(0, count_, n); }

void CLoadCache::AgeAll() {
    for (int i = 0; i < count_; ++i) {
        if (ages_[i] < INT_MAX) ++ages_[i];
    }
}

int CLoadCache::GetCount() const { return count_; }

void CLoadCache::SetListener(const smart_ptr<CLoadCacheListener>& listener) { listener_ = listener; }

smart_ptr<CLoadCacheListener> CLoadCache::GetListener() { return listener_; }

void CLoadCache::EnableReset(bool enable) { reset_allowed_ = enable; }
