#pragma once
// Only one copy of the program per executable path: a named lock, and the request that makes
// the running copy show its window.
#include <string>

// The lock name of a module path: every '\' and '/' replaced by '+' (at most 260 characters).
std::string MakeMutexName(const std::string& module_path);

// A named, process-wide lock held from Open until destruction.
class CMutex {
public:
    CMutex() = default;
    virtual ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    // 1 when the lock already existed (held by another copy; nothing is held then), 0 when this
    // call took it.
    int Open(const std::string& name);

private:
    bool held_ = false;
};

// Asks the copy running from `module_path` to show its window: 0 when it was reached, 1 otherwise.
int ActivatePreviousInstance(const std::string& module_path);

// Takes the lock of the program's own path; when another copy holds it, activates that copy
// and says the program must not start.
class CSingleInstanceGuard {
public:
    CSingleInstanceGuard();
    // For tests: the guard of another module path.
    explicit CSingleInstanceGuard(const std::string& module_path);
    bool CanStart() const { return can_start_; }

private:
    void Guard(const std::string& module_path);
    CMutex mutex_;
    bool can_start_ = false;
};
