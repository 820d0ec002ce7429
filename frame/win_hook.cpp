/*
 * Walks a window's hooks under a re-entrant lock and falls back to a default procedure.
 * dispatching_ counts nested walks on the lock-holding thread, and removal depends on it: outside
 * a walk entries are erased, inside one they are only nulled.
 */
#include "frame/win_hook.h"

void CWinHookList::AddHook(CWinHook* hook) {
    if (!hook) return;
    CCriticalLock lock(lock_);
    hooks_.push_back(hook);
}

void CWinHookList::RemoveHook(CWinHook* hook) {
    CCriticalLock lock(lock_);
    for (auto it = hooks_.begin(); it != hooks_.end();) {
        // Erasing during a walk could invalidate the iterator DispatchHooks is standing on.
        if (*it != hook) {
            ++it;
        } else if (dispatching_ > 0) {
            *it++ = nullptr;
        } else {
            it = hooks_.erase(it);
        }
    }
}

bool CWinHookList::IsEmpty() {
    CCriticalLock lock(lock_);
    for (CWinHook* h : hooks_)
        if (h) return false;
    return true;
}

int32_t CWinHookList::DispatchHooks(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam,
                                    WindowProcFn default_proc) {
    int32_t result = 0;
    {
        CCriticalLock lock(lock_);
        ++dispatching_;
        // Hooks added during the walk are appended and are called in this same walk.
        for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
            CWinHook* hook = *it;
            if (!hook) continue;
            result = hook->WndProc(window, msg, wparam, lparam);
            if (result != 0) break;
        }
        // An inner walk leaves the nulls in place, since the outer one may be standing on such an
        // entry.
        if (--dispatching_ == 0) hooks_.remove(nullptr);
    }
    if (result != 0) return result;
    // Runs after this dispatch has released its own hold on the lock.
    return (default_proc ? default_proc : DefaultWindowProc)(window, msg, wparam, lparam);
}
