#pragma once
// The process-wide registry: which application, screen and application frame belong to which
// thread; the base of the game's application object; the counted COM-style initialisation.
#include <cstdint>
#include <list>

#include "frame/critical_section.h"

class CAppBase;
class CAppFrame;
class CDIBDraw;

class CAppManager {
public:
    // Registers `app` for the calling thread (or claims an entry without a thread).
    static void Add(CAppBase* app);
    // Attaches the frame / the screen to the calling thread's entry.
    static void Add(CAppFrame* frame);
    static void Add(CDIBDraw* screen);
    static void Del(CAppBase* app);
    static void Del(CAppFrame* frame);
    static void Del(CDIBDraw* screen);
    // The calling thread's application / screen; null when none.
    static CAppBase* GetMyApp();
    static CDIBDraw* GetMyScreen();
    static bool IsDirectDrawScreen() { return false; }
    // Invalidates every registered application, then waits (checking every 100 ms) until at
    // most one entry is left.
    static void StopAllThreads();
    // Number of entries (tests).
    static int Count();

private:
    struct Entry {
        CAppBase* app = nullptr;
        CDIBDraw* screen = nullptr;
        CAppFrame* frame = nullptr;
        uint32_t thread_id = 0;
    };
    static CCriticalSection& Lock();
    static std::list<Entry>& Table();
};

// Base of the game's application object: attached to the calling thread's registry entry for
// its lifetime.
class CAppFrame {
public:
    CAppFrame();
    virtual ~CAppFrame();
    CAppFrame(const CAppFrame&) = delete;
    CAppFrame& operator=(const CAppFrame&) = delete;
    // Start-up and main loop of the application object.
    virtual int MainThread() = 0;
};

// Counted initialisation of the process's shared device services: 0 on success, 1 on failure.
// The count is used on the main application's thread only.
int AddComRef();
void ReleaseComRef();
int GetComRefCount();
