/*
 * Turns numbered play requests into sound starts made by the frame update. An entry's counter
 * carries its state: 0 is idle, delay_ is a waiting start, smaller positive values hold off new
 * starts, and negative values count the repeats left. Requests load the sound and set the counter;
 * the update or the flush then plays it. Slots, counters and intervals are parallel vectors sized
 * together.
 */
#include "sound/se_loader.h"

CSELoader::CSELoader() = default;

CSELoader::~CSELoader() { CSELoader::InnerReleaseAll(); }

CSound* CSELoader::GetSound(int n) {
    if (!IsValidIndex(n) || size_t(n) >= sounds_.size()) return nullptr;
    Load(n, -1);
    SetAge(n, 0);
    return sounds_[size_t(n)].get();
}

// Never loads, unlike GetSound, so queries and updates do not bring a released effect back.
CSound* CSELoader::Loaded(int i) {
    if (!IsLoaded(i) || size_t(i) >= sounds_.size()) return nullptr;
    return sounds_[size_t(i)].get();
}

int CSELoader::GetCounter(int n) const {
    return IsValidIndex(n) && size_t(n) < counters_.size() ? counters_[size_t(n)] : 0;
}

void CSELoader::Request(int n, bool loop, bool if_idle) {
    if (disabled_ || !IsValidIndex(n)) return;
    CSound* s = GetSound(n);
    // Only an idle counter is armed, so requests during the hold-off or a running repeat start
    // nothing.
    if (counters_[size_t(n)] == 0 && !(if_idle && s && s->IsPlaying())) counters_[size_t(n)] = delay_;
    if (s) s->SetLoop(loop);
}

void CSELoader::RequestPlay(int n) { Request(n, false, false); }
void CSELoader::RequestPlayIfIdle(int n) { Request(n, false, true); }
void CSELoader::RequestPlayLoop(int n) { Request(n, true, false); }
void CSELoader::RequestPlayLoopIfIdle(int n) { Request(n, true, true); }

void CSELoader::RequestRepeat(int n, int times, int interval) {
    if (disabled_ || !IsValidIndex(n)) return;
    CSound* s = GetSound(n);
    // Replaces a waiting start or hold-off; -3 means three plays to go.
    counters_[size_t(n)] = -times;
    CRootCounterS& c = intervals_[size_t(n)];
    c.start = 0;
    c.end = interval;
    c.step = 1;
    c.value = interval;
    c.callCount = 0;
    if (s) s->SetLoop(false);
}

void CSELoader::Stop(int n) {
    if (!IsValidIndex(n)) return;
    if (CSound* s = GetSound(n)) s->Stop();
}

bool CSELoader::IsPlaying(int n) {
    CSound* s = Loaded(n);
    return s && s->IsPlaying();
}

void CSELoader::CancelRequests(int p) {
    for (size_t i = 0; i < counters_.size(); ++i) {
        if (GetPriority(int(i)) <= p) counters_[i] = 0;
    }
}

void CSELoader::Start(int i) {
    // An entry released since its request has nothing to start.
    if (CSound* s = Loaded(i)) s->Play();
}

void CSELoader::UpdateRequests() {
    if (disabled_) return;
    for (int i = 0; i < GetCount() && size_t(i) < counters_.size(); ++i) {
        int& c = counters_[size_t(i)];
        if (c != 0 && Loaded(i) == nullptr) {
            c = 0;
            continue;
        }
        // With delay_ at 5, the update that sees 5 starts the sound and leaves 4; the counter
        // reaches 0 in the fifth update, and only then can a new request arm it.
        if (c == delay_) Start(i);
        if (c > 0) {
            --c;
        } else if (c < 0 && !IsPlaying(i)) {
            // The interval advances only in updates that find the sound silent, so it measures the
            // gap between plays; a start then moves the counter from -3 to -2.
            CRootCounterS& iv = intervals_[size_t(i)];
            iv++;
            if (iv.value == iv.end) {
                Start(i);
                ++c;
                iv.value = iv.start;
                iv.callCount = 0;
            }
        }
    }
}

void CSELoader::FlushRequests() {
    if (disabled_) return;
    for (int i = 0; i < GetCount() && size_t(i) < counters_.size(); ++i) {
        if (counters_[size_t(i)] == delay_) Start(i);
        counters_[size_t(i)] = 0;
    }
}

void CSELoader::AgeAll() {
    for (int i = 0; i < GetCount(); ++i) {
        if (!IsPlaying(i)) SetAge(i, GetAge(i) + 1);
    }
}

void CSELoader::InnerRelease(int i) {
    if (size_t(i) < sounds_.size()) sounds_[size_t(i)].reset();
}

int CSELoader::InnerLoad(int i) {
    if (size_t(i) >= sounds_.size()) return 1;
    sounds_[size_t(i)] = std::make_unique<CSound>();
    const char* name = GetName(i);
    return sounds_[size_t(i)]->Load(std::string(name ? name : ""));
}

void CSELoader::OnResize() {
    const size_t n = size_t(GetCount());
    sounds_.resize(n);
    // Slots kept by the resize would still hold sounds of the former entries.
    for (auto& s : sounds_) s.reset();
    counters_.assign(n, 0);
    intervals_.assign(n, CRootCounterS());
    CancelRequests(0x7FFFFFFF);
}

void CSELoader::InnerReleaseAll() {
    // Releasing comes first, while the slots still exist for InnerRelease.
    ReleaseAll(0x7FFFFFFF);
    sounds_.clear();
    counters_.clear();
    intervals_.clear();
}
