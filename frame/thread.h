#pragma once
#include <atomic>

// A thread object: the body (ThreadProc) runs on a detached thread of its own, or on the
// caller's thread through RunInCaller. The body polls IsValid and returns when it turns false;
// its end is seen only through IsRunning.
class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    // Asks the body to end and waits until it has.
    virtual ~CThread();

    virtual int ThreadProc() = 0;
    // 0 when the thread was started, 1 when it could not be created.
    virtual int StartThread();
    // Asks the body to end and waits for it (polling every 10 ms); 0.
    virtual int StopAndWait();
    // Runs the body on the calling thread; 0.
    virtual int RunInCaller();
    virtual bool IsRunning() const { return running_; }
    virtual bool IsValid() const { return valid_; }
    // Asks the body to end.
    virtual void Invalidate() { valid_ = false; }

protected:
    std::atomic<bool> running_{false};
    std::atomic<bool> valid_{false};

private:
    static void Entry(void* self);
};
