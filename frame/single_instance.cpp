/*
 * The module path becomes a lock name, and the guard tries to take that lock when constructed:
 * success allows the start, while a lock already taken sends an activation request under the same
 * name. The guard owns the lock, so it must live as long as the program should stay the single
 * copy.
 */
#include "frame/single_instance.h"

#include "platform/single_instance.h"

std::string MakeMutexName(const std::string& module_path) {
    return platform::InstanceName(module_path.substr(0, 260));
}

CMutex::~CMutex() {
    if (held_) platform::ReleaseInstanceLock();
}

int CMutex::Open(const std::string& name) {
    // An object holds at most one lock, so a second Open gives up the first even if the new one
    // fails.
    if (held_) platform::ReleaseInstanceLock();
    held_ = false;
    if (platform::AcquireInstanceLock(name) == 1) return 1;
    held_ = true;
    return 0;
}

int ActivatePreviousInstance(const std::string& module_path) {
    return platform::SendActivate(MakeMutexName(module_path));
}

CSingleInstanceGuard::CSingleInstanceGuard() { Guard(platform::ExecutablePath()); }

CSingleInstanceGuard::CSingleInstanceGuard(const std::string& module_path) { Guard(module_path); }

void CSingleInstanceGuard::Guard(const std::string& module_path) {
    if (module_path.empty()) {  // the path is unknown: nothing to guard with
        can_start_ = true;
        return;
    }
    if (mutex_.Open(MakeMutexName(module_path)) == 1) {
        ActivatePreviousInstance(module_path);
        can_start_ = false;
    } else {
        can_start_ = true;
    }
}
