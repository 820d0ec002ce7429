#pragma once
// Sound effects by number: a load cache of CSound slots over a sound define file. Requests
// mark an effect; the per-frame update starts it and guards it against re-triggering for the
// next frames; an effect can also be repeated with idle frames between the plays.
// Numbers outside 0..count-1 are ignored by every operation.
#include <memory>
#include <vector>

#include "frame/counter.h"
#include "frame/load_cache.h"
#include "sound/sound.h"

class CSELoader : public CLoadCache {
public:
    CSELoader();
    ~CSELoader() override;

    // Loads the effect on first use (priority unchanged), age 0; null for a bad number.
    CSound* GetSound(int n);
    void RequestPlay(int n);
    void RequestPlayIfIdle(int n);
    void RequestPlayLoop(int n);
    void RequestPlayLoopIfIdle(int n);
    // `times` plays, each started in the interval-th update that finds the sound silent.
    void RequestRepeat(int n, int times, int interval);
    // Stops the effect (loading it when needed); also while disabled. The counter stays.
    void Stop(int n);
    bool IsPlaying(int n);
    // Counter 0 for every entry whose priority <= p.
    void CancelRequests(int p);
    // Once per frame.
    void UpdateRequests();
    // Starts what is requested now; every counter becomes 0.
    void FlushRequests();

    void AgeAll() override;

    void SetDisabled(bool disabled) { disabled_ = disabled; }
    bool IsDisabled() const { return disabled_; }
    int GetDelay() const { return delay_; }
    // The request counter of entry n (0 for a bad number); tests.
    int GetCounter(int n) const;

protected:
    void InnerRelease(int i) override;
    int InnerLoad(int i) override;
    void OnResize() override;
    void InnerReleaseAll() override;

private:
    void Request(int n, bool loop, bool if_idle);
    // The slot's sound when the entry is loaded, else null.
    CSound* Loaded(int i);
    void Start(int i);

    std::vector<std::unique_ptr<CSound>> sounds_;
    std::vector<int> counters_;
    std::vector<CRootCounterS> intervals_;
    bool disabled_ = false;
    int delay_ = 5;
};
