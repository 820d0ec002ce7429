#pragma once
#include <mutex>

// A re-entrant lock: the same thread may enter again before it leaves.
class CCriticalSection {
public:
    CCriticalSection() = default;
    virtual ~CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

// Holds a CCriticalSection for a scope.
class CCriticalLock {
public:
    explicit CCriticalLock(CCriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~CCriticalLock() { cs_.Leave(); }
    CCriticalLock(const CCriticalLock&) = delete;
    CCriticalLock& operator=(const CCriticalLock&) = delete;

private:
    CCriticalSection& cs_;
};
