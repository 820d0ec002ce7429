#pragma once
// Base of the list-driven resource caches: numbered entries from a list file or a table, loaded
// on first use, released by number, by priority or by age. Derived caches load and release the
// resource of one entry.
//
// List file (read through CFile, so loose or archived, possibly scrambled): lines of at most 254
// bytes ended by CR LF (a longer line makes the whole list unreadable); empty lines and lines
// beginning "//" are skipped; every other line is one entry, numbered from 0: a name up to the
// first tab or space, then an optional signed number (default 0), the rest ignored. A line that
// begins with a blank has an empty name and ends the table.
#include <cstdint>
#include <string>

#include "frame/auto_array.h"
#include "frame/smart_ptr.h"

// One table row; a table ends at a row whose name is null or empty.
struct SLOAD_CACHE {
    const char* name;
    int number;
};

// Lets the game map its own ids to entry numbers before an entry is loaded.
class CLoadCacheListener {
public:
    // May rewrite the requested entry number; the default leaves it.
    virtual void TranslateIndex(int* index) { (void)index; }
    virtual ~CLoadCacheListener() = default;
};

class CLoadCache {
public:
    // Result of Load for an entry number outside 0..count-1.
    static constexpr int kBadIndex = -1;

    CLoadCache();
    CLoadCache(const CLoadCache&) = delete;
    CLoadCache& operator=(const CLoadCache&) = delete;

    // Reads a list file and sets its table: 0, or 1 when the file cannot be read or holds a
    // line too long (the previous entries stay). With reset refused and entries present: 0, nothing changes.
    virtual int Set(const std::string& list_file);
    // Sets a table (not copied: it must outlive its use). Every entry's priority is its number,
    // its age 0, none loaded. With reset refused and entries present: 0, nothing changes.
    virtual int Set(const SLOAD_CACHE* table);
    // p != -1: priority = p and age = 0. Loads entry i unless it is loaded: 0, InnerLoad's
    // result (the entry stays unloaded when that is not 0), or kBadIndex.
    virtual int Load(int i, int priority);
    // Releases entry i when it is loaded (age 0); nothing for an entry not loaded or out of range.
    virtual void Release(int i);
    // Releases every entry first <= i < last whose priority <= p.
    virtual void ReleaseRange(int first, int last, int p);
    // ReleaseRange over all entries; p = 0x7FFFFFFF releases everything.
    virtual void ReleaseAll(int p);
    // Releases every entry first <= i < last whose age >= n.
    virtual void ReleaseAgedRange(int first, int last, int n);
    virtual void ReleaseAged(int n);
    // Age + 1 for every entry, loaded or not.
    virtual void AgeAll();
    virtual int GetCount() const;
    virtual void SetListener(const smart_ptr<CLoadCacheListener>& listener);
    virtual smart_ptr<CLoadCacheListener> GetListener();
    // Whether a later Set may replace a non-empty table.
    virtual void EnableReset(bool enable);
    virtual ~CLoadCache();

    // State of one entry (false, 0 for a number out of range).
    bool IsValidIndex(int i) const { return i >= 0 && i < count_; }
    bool IsLoaded(int i) const { return IsValidIndex(i) && loaded_[i]; }
    int GetPriority(int i) const { return IsValidIndex(i) ? priorities_[i] : 0; }
    int GetAge(int i) const { return IsValidIndex(i) ? ages_[i] : 0; }
    void SetAge(int i, int age) {
        if (IsValidIndex(i)) ages_[i] = age;
    }
    // The table row of entry i; null out of range.
    const SLOAD_CACHE* GetEntry(int i) const { return IsValidIndex(i) ? &table_[i] : nullptr; }
    const char* GetName(int i) const { return IsValidIndex(i) ? table_[i].name : nullptr; }

protected:
    // Releases everything held (InnerReleaseAll), then makes the per-entry arrays for n entries
    // (OnResize) with no entry loaded; priorities and ages are left to the caller.
    virtual void Resize(int n);
    // Frees the resource of entry i (called only for a loaded entry, after its flag is cleared).
    virtual void InnerRelease(int i) = 0;
    // Loads the resource of entry i (its flag is already set): 0 on success.
    virtual int InnerLoad(int i) = 0;
    // The count changed and the base arrays are new: size the derived per-entry storage.
    virtual void OnResize() = 0;
    // Frees every resource still held; called at the start of every Resize.
    virtual void InnerReleaseAll() = 0;

private:
    int count_ = 0;
    const SLOAD_CACHE* table_ = nullptr;
    auto_array<bool> loaded_;
    auto_array<int> priorities_;
    auto_array<int> ages_;
    auto_array<SLOAD_CACHE> list_table_;
    auto_array<std::string> list_names_;
    bool reset_allowed_ = true;
    smart_ptr<CLoadCacheListener> listener_;
};
