#pragma once
// Receivers of window messages and the per-window list that calls them.
// Messages and their parameters are those of platform/events.h.
#include <cstdint>
#include <list>

#include "frame/critical_section.h"
#include "platform/events.h"

using WindowHandle = platform::WindowHandle;
using MsgParam = platform::MsgParam;

// Handles messages when the default handling finds no hook that did (see CWinHookList).
using WindowProcFn = int32_t (*)(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam);

class CWinHook {
public:
    virtual ~CWinHook() = default;
    // Non-zero: the message is handled and this value is its result; later hooks are not called.
    virtual int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) = 0;
};

// The hooks of one window in the order they joined. Does not own them. AddHook, RemoveHook and
// a whole dispatch hold the list's re-entrant lock, so a hook may send a message to its own
// window, or add or remove hooks, while it is being called.
class CWinHookList {
public:
    CWinHookList() = default;
    virtual ~CWinHookList() = default;
    CWinHookList(const CWinHookList&) = delete;
    CWinHookList& operator=(const CWinHookList&) = delete;

    void AddHook(CWinHook* hook);
    // Removes every entry holding `hook`.
    void RemoveHook(CWinHook* hook);
    // Calls the hooks in order; the first non-zero result is returned. When every hook answers
    // 0, the result of `default_proc` (DefaultWindowProc when null).
    int32_t DispatchHooks(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam,
                          WindowProcFn default_proc = nullptr);
    bool IsEmpty();

private:
    CCriticalSection lock_;
    std::list<CWinHook*> hooks_;  // removed entries are null until the outermost dispatch ends
    int dispatching_ = 0;
};

// The default handling of a message no hook handled: a close destroys the window (see
// CWindow); everything else answers 0.
int32_t DefaultWindowProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam);
