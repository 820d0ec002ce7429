#pragma once

// A callback run after every message pump while started (CAppBase::PumpMessages calls
// CallAllTimers). The registry is used on the main application's thread only.
class CAppIntervalTimer {
public:
    CAppIntervalTimer() = default;
    CAppIntervalTimer(const CAppIntervalTimer&) = delete;
    CAppIntervalTimer& operator=(const CAppIntervalTimer&) = delete;
    // Stops the timer and leaves the registry (safely also during a sweep).
    virtual ~CAppIntervalTimer();
    virtual void OnTimer() {}

    // Joins the registry unless already there; 0.
    int StartTimer();
    // Stops; the registry entry goes at the next sweep. 0.
    int StopTimer();
    bool IsTimerRunning() const { return !stopped_; }

    // Calls every running timer in registry order and drops the stopped ones. A timer started
    // during the sweep is called in the same sweep; one stopped or destroyed during it is not
    // called any more.
    static void CallAllTimers();
    // Number of registry entries (tests).
    static int RegistrySize();

private:
    bool stopped_ = true;
};
