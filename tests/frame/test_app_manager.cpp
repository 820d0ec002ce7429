/*
 * Checks the table that links a thread to its application and screen, the stopping of other
 * threads through it, and the COM reference count. Lookups answer for the calling thread only, so
 * the tests register from a second thread and compare what each side sees. Every entry added is
 * deleted again, because the table is shared by all tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frame/app_base.h"
#include "frame/app_manager.h"

namespace {

struct IdleApp : CAppBase {
    // Atomic because StopAllThreads raises it from one thread while the application's own thread
    // polls it.
    std::atomic<int> invalidations{0};
    void Invalidate() override {
        ++invalidations;
        CAppBase::Invalidate();
    }
};

struct TestFrame : CAppFrame {
    int MainThread() override { return 0; }
};

// Makes distinct non-null values to compare, such as 0x2000 for 2. No object stands behind them,
// so they must never be dereferenced.
CDIBDraw* FakeScreen(int n) { return reinterpret_cast<CDIBDraw*>(uintptr_t(0x1000 * n)); }

TEST(AppManager, EntriesBelongToTheirThread) {
    IdleApp a, b;
    EXPECT_EQ(CAppManager::GetMyApp(), nullptr) << "a thread that never registered";
    CAppManager::Add(FakeScreen(1));  // no entry yet: nothing happens
    EXPECT_EQ(CAppManager::Count(), 0);
    CAppManager::Add(&a);
    EXPECT_EQ(CAppManager::GetMyApp(), &a);
    EXPECT_EQ(CAppManager::GetMyScreen(), nullptr) << "no screen before it attaches";

    // Starts as non-null, so the null found later must have been written by the thread.
    CAppBase* seen_by_other = &a;
    CDIBDraw* screen_of_other = FakeScreen(9);
    std::thread t([&] {
        CAppManager::Add(&a);  // already owned by the main thread: refused
        seen_by_other = CAppManager::GetMyApp();
        CAppManager::Add(&b);
        CAppManager::Add(FakeScreen(2));
        screen_of_other = CAppManager::GetMyScreen();
    });
    t.join();
    EXPECT_EQ(seen_by_other, nullptr);
    EXPECT_EQ(screen_of_other, FakeScreen(2));
    EXPECT_EQ(CAppManager::Count(), 2);
    EXPECT_EQ(CAppManager::GetMyApp(), &a);
    EXPECT_EQ(CAppManager::GetMyScreen(), nullptr) << "the other thread's screen is not ours";

    CAppManager::Add(FakeScreen(1));
    EXPECT_EQ(CAppManager::GetMyScreen(), FakeScreen(1));
    CAppManager::Del(FakeScreen(1));
    EXPECT_EQ(CAppManager::GetMyScreen(), nullptr);
    {
        TestFrame frame;  // attaches to this thread's entry and detaches again
    }
    CAppManager::Del(&b);
    EXPECT_EQ(CAppManager::Count(), 1);
    CAppManager::StopAllThreads();  // one entry: returns at once
    // The caller's own application is invalidated too, even when it is the only entry.
    EXPECT_EQ(a.invalidations, 1);
    EXPECT_FALSE(a.IsValid());
    CAppManager::Del(&a);
    EXPECT_EQ(CAppManager::Count(), 0);
}

TEST(AppManager, StopAllThreadsWaitsForTheOthersToLeave) {
    IdleApp main_app, other;
    CAppManager::Add(&main_app);
    std::thread t([&] {
        CAppManager::Add(&other);
        // Leaves the table once invalidated, as a secondary application's thread does.
        while (other.invalidations == 0) std::this_thread::yield();
        CAppManager::Del(&other);
    });
    while (CAppManager::Count() < 2) std::this_thread::yield();
    // Called only once both entries exist; otherwise it could return before the other thread had
    // registered.
    CAppManager::StopAllThreads();
    t.join();
    EXPECT_EQ(CAppManager::Count(), 1);
    EXPECT_EQ(other.invalidations, 1);
    CAppManager::Del(&main_app);
}

TEST(AppManager, ComReferencesAreCounted) {
    // AddComRef returns 0 for success and not the new count, which is read separately.
    EXPECT_EQ(AddComRef(), 0);
    EXPECT_EQ(AddComRef(), 0);
    EXPECT_EQ(GetComRefCount(), 2);
    ReleaseComRef();
    ReleaseComRef();
    ReleaseComRef();  // at 0: nothing
    EXPECT_EQ(GetComRefCount(), 0);
}

}  // namespace
