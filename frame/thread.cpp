#include "frame/thread.h"

#include "platform/clock.h"
#include "platform/thread.h"

CThread::~CThread() {
    valid_ = false;
    while (running_) platform::SleepMs(10);
}

void CThread::Entry(void* self) {
    auto* t = static_cast<CThread*>(self);
    t->ThreadProc();
    t->running_ = false;
}

int CThread::StartThread() {
    StopAndWait();
    // Running is set before the start so that a quick body cannot end before it is set; a
    // failed start clears it again, so nothing waits for a thread that never existed.
    running_ = true;
    valid_ = true;
    if (!platform::StartDetachedThread(&CThread::Entry, this)) {
        running_ = false;
        valid_ = false;
        return 1;
    }
    return 0;
}

int CThread::StopAndWait() {
    valid_ = false;
    while (running_) platform::SleepMs(10);
    return 0;
}

int CThread::RunInCaller() {
    running_ = true;
    valid_ = true;
    ThreadProc();
    running_ = false;
    return 0;
}
