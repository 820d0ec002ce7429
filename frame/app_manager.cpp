/*
 * Keeps a locked list that ties an application, its frame and its screen to a thread. An
 * application adds its entry first; frames and screens then attach to the entry with the calling
 * thread's id, and the GetMy functions look it up the same way. StopAllThreads uses the list to
 * end the applications and watches it shrink as they remove themselves. A separate counter tracks
 * the users of the COM-style initialisation.
 */
#include "frame/app_manager.h"

#include "frame/thread.h"
#include "frame/app_base.h"
#include "platform/clock.h"
#include "platform/thread.h"

namespace {
void ErrorLog(const char*) {}
int g_com_count = 0;
}  // namespace

CCriticalSection& CAppManager::Lock() {
    // Built on first use, so the registry also works for callers that run during static
    // initialisation.
    static CCriticalSection cs;
    return cs;
}

std::list<CAppManager::Entry>& CAppManager::Table() {
    static std::list<Entry> table;
    return table;
}

void CAppManager::Add(CAppBase* app) {
    if (!app) return;
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table()) {
        if (e.app != app) continue;
        if (e.thread_id == 0)
            e.thread_id = me;
        else
            ErrorLog("CAppManager::Addするのに空きが無い");
        return;
    }
    Table().push_back(Entry{app, nullptr, nullptr, me});
}

// Without an entry for this thread the frame is silently left unattached, so the application must
// be registered before its frame is constructed.
void CAppManager::Add(CAppFrame* frame) {
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table()) {
        if (e.thread_id == me) {
            e.frame = frame;
            return;
        }
    }
}

void CAppManager::Add(CDIBDraw* screen) {
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table()) {
        if (e.thread_id == me) {
            e.screen = screen;
            return;
        }
    }
    ErrorLog("CAppManager::Addするのに空きが無い");
}

void CAppManager::Del(CAppBase* app) {
    CCriticalLock lock(Lock());
    Table().remove_if([app](const Entry& e) { return e.app == app; });
}

void CAppManager::Del(CAppFrame* frame) {
    CCriticalLock lock(Lock());
    for (Entry& e : Table())
        if (e.frame == frame) e.frame = nullptr;
}

// Searches by thread as well, unlike the frame version, so it has to run on the thread that
// attached the screen.
void CAppManager::Del(CDIBDraw* screen) {
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table())
        if (e.thread_id == me && e.screen == screen) e.screen = nullptr;
}

CAppBase* CAppManager::GetMyApp() {
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table())
        if (e.thread_id == me) return e.app;
    return nullptr;
}

CDIBDraw* CAppManager::GetMyScreen() {
    CCriticalLock lock(Lock());
    const uint32_t me = platform::CurrentThreadId();
    for (Entry& e : Table())
        if (e.thread_id == me) return e.screen;
    return nullptr;
}

void CAppManager::StopAllThreads() {
    {
        // The lock covers the walk, so no entry can vanish meanwhile, but not the wait: the
        // applications need it in Del to remove themselves.
        CCriticalLock lock(Lock());
        for (Entry& e : Table()) static_cast<CThread*>(e.app)->Invalidate();
    }
    for (;;) {
        // One entry may remain because the caller can still be registered itself. There is no time
        // limit: an application that does not end keeps this waiting.
        if (Count() <= 1) return;
        platform::SleepMs(100);
    }
}

int CAppManager::Count() {
    CCriticalLock lock(Lock());
    return int(Table().size());
}

CAppFrame::CAppFrame() { CAppManager::Add(this); }
CAppFrame::~CAppFrame() { CAppManager::Del(this); }

int AddComRef() {
    // Nothing to initialise on this platform: the count only tracks the users.
    ++g_com_count;
    return 0;
}

void ReleaseComRef() {
    if (g_com_count > 0) --g_com_count;
}

int GetComRefCount() { return g_com_count; }
