/*
 * Plays a timed run of credit pages against a stopwatch, then fades the screen away. OnInit lays
 * the entries on time_line_ and starts timer_. On each frame OnDraw asks the time line which entry
 * e the clock is in and how many ms t have passed in it, and DrawEntry turns these into fades and
 * blits. Pictures are loaded in the middle of drawing, by ChangeEntry, which measures the load and
 * shifts the fade-in by it. Once leaving_ is set, timer_ is restarted to drive the closing fade
 * and entries are no longer drawn.
 */
#include "scenes/story/scene_staff.h"

#include <algorithm>

#include "frame/key.h"
#include "frame/mouse.h"
#include "game/app.h"
#include "game/system_flag.h"
#include "graphics/geometry.h"
#include "sound/bgm_loader.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kEnd = CSceneStaff::kListEnd;

// The "staff" pictures of each entry's credits, ended by 35.
const int kCredits[CSceneStaff::kEntries][CSceneStaff::kMaxCredits] = {
    {kEnd, kEnd, kEnd, kEnd, kEnd}, {3, kEnd, kEnd, kEnd, kEnd},  {4, 5, kEnd, kEnd, kEnd},
    {6, 7, 14, 8, kEnd},            {9, 10, 33, kEnd, kEnd},      {11, 12, kEnd, kEnd, kEnd},
    {13, 14, kEnd, kEnd, kEnd},     {15, 16, 17, 8, 18},          {19, 20, kEnd, kEnd, kEnd},
    {21, 14, 8, kEnd, kEnd},        {22, 17, 8, 14, kEnd},        {25, 10, kEnd, kEnd, kEnd},
    {31, 32, kEnd, kEnd, kEnd},     {26, 27, kEnd, kEnd, kEnd},   {28, 24, kEnd, kEnd, kEnd},
    {29, 30, kEnd, kEnd, kEnd},     {0, kEnd, kEnd, kEnd, kEnd},
};

// The y of each credit by the length of its list.
const int kCreditY[CSceneStaff::kMaxCredits][CSceneStaff::kMaxCredits] = {
    {220, 0, 0, 0, 0},
    {200, 240, 0, 0, 0},
    {176, 216, 260, 0, 0},
    {176, 216, 256, 296, 0},
    {136, 176, 216, 260, 296},
};

// The right half's frame (picture 2) and heading (picture 1).
constexpr int kFramePicture = 2, kHeadingPicture = 1;
constexpr int kFrameX = 320, kHeadingX = 348, kHeadingY = 16;

}  // namespace

CSceneStaff::CSceneStaff() = default;
CSceneStaff::~CSceneStaff() = default;

// Entry 0 lasts 1500 ms and the others 4200, so entry 2 starts at 1500 + 4200 = 5700 and entry 16
// at 64500.
int CSceneStaff::EntryStart(int e) { return e <= 0 ? 0 : kFirstEntryMs + (e - 1) * kEntryMs; }

int CSceneStaff::FadeIn(int d) { return d < kFadeMs ? d * 256 / kFadeMs : 256; }

// Not clamped: t must lie between kFadeOutFromMs and kEntryMs, as EntryFades checks at the lower
// end. At 3700 ms the result is 128.
int CSceneStaff::FadeOut(int t) { return (kEntryMs - t) * 256 / kFadeMs; }

// The fade-in runs on d, the age of the pictures, but the fade-out on t, the place in the
// schedule. A late load therefore shortens the time at full strength and does not move the end of
// the entry.
void CSceneStaff::EntryFades(int k, int t, int d, bool loaded, int& background, int& credit) {
    if (d < kFadeMs) {
        background = credit = FadeIn(d);
        // Entry 0 showed the same picture.
        if (k == 1) background = 256;
    } else {
        background = credit = t >= kFadeOutFromMs ? FadeOut(t) : 256;
    }
    // Entry 1's first frame comes with t = 4200, where the fade-out gives 0. Entry 1 goes on
    // showing entry 0's picture, so without this line the background would turn black for one
    // frame.
    if (k == 1 && !loaded) background = 256;
}

int CSceneStaff::CreditPicture(int e, int i) {
    return e >= 0 && e < kEntries && i >= 0 && i < kMaxCredits ? kCredits[e][i] : kListEnd;
}

int CSceneStaff::CreditY(int n, int i) {
    return n >= 1 && n <= kMaxCredits && i >= 0 && i < n ? kCreditY[n - 1][i] : 0;
}

void CSceneStaff::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    sepia_.Set(CApp::GetConfigPath(kSepiaSet));
    sepia_.SetColorKey(0, 255, 0);
    staff_.Set(CApp::GetConfigPath(kStaffSet));
    staff_.SetColorKey(0, 255, 0);

    time_line_.Clear();
    for (int e = 0; e < kEntries; ++e) {
        time_line_.Add(EntryStart(e), e);
        int n = 0;
        while (n < kMaxCredits && kCredits[e][n] != kListEnd) ++n;
        counts_[e] = n;
    }

    may_skip_ = app && app->GetSystemFlag()->GetWord(CSystemFlag::kStoryFinishedWord) != 0;
    loaded_ = false;
    leaving_ = false;
    // The frame clock is refreshed before the reset so that the time spent opening the sets does
    // not count against entry 0.
    CTimer::UpdateFrameTime();
    timer_.ResetByFrame();
    held_.CreateSurface(kScreenW, kScreenH);
    // Matches no entry, so the first frame loads entry 0 and ChangeEntry finds nothing to release.
    entry_ = -1;
    if (app) app->GetBGMLoader()->PlayOnce(kMusic);
}

void CSceneStaff::ChangeEntry(int e, int32_t& t) {
    if (e == entry_) return;
    // A change takes two frames. The first leaves entry_ as it was and only clears loaded_, so the
    // next call gets past this test and loads. This way the old pictures reach fade 0 before the
    // loading pause, even when no earlier frame fell on the end of the entry.
    if (e != kLastEntry && loaded_) {
        t = kEntryMs;
        loaded_ = false;
        return;
    }
    const uint32_t before = timer_.GetByFrame();
    if (entry_ >= 0) {
        sepia_.Release(entry_);
        staff_.Release(entry_);
    }
    entry_ = e;
    sepia_.Load(e, -1);
    staff_.Load(e, -1);
    CTimer::UpdateFrameTime();
    t += int32_t(timer_.GetByFrame() - before);
    // Pictures that arrive at t = 120 start their fade at 0. The cap limits how far a slow load
    // can push it back: at t = 700 the delay is 500, d is 200 and the fade starts at 51.
    start_delay_ = std::min<int>(t, kMaxStartDelay);
    loaded_ = true;
}

void CSceneStaff::DrawCredits(CPlaneBase* plane, int e, int fade) {
    const int n = GetCreditCount(e);
    for (int i = 0; i < n; ++i)
        if (CDIB32* p = staff_.GetPlane(kCredits[e][i])) plane->BltNaturalFade(p, kCreditX, CreditY(n, i), fade);
}

void CSceneStaff::DrawEntry(CPlaneBase* plane, int e, int t) {
    ChangeEntry(e, t);
    const int d = t - start_delay_;
    if (e == 0 || e == kLastEntry) {
        const int f = FadeIn(d);
        background_fade_ = credit_fade_ = f;
        plane->Clear();
        if (CDIB32* p = sepia_.GetPlane(e)) plane->BltNaturalFade(p, 0, 0, f);
        CDIB32* frame = staff_.GetPlane(kFramePicture);
        CDIB32* heading = staff_.GetPlane(kHeadingPicture);
        if (e == 0) {
            if (frame) plane->BltNaturalFade(frame, kFrameX, 0, f);
            if (heading) plane->BltNaturalFade(heading, kHeadingX, kHeadingY, f);
            return;
        }
        if (frame) plane->BltNatural(frame, kFrameX, 0);
        if (heading) plane->BltNatural(heading, kHeadingX, kHeadingY);
        DrawCredits(plane, e, f);
        return;
    }
    EntryFades(e, t, d, loaded_, background_fade_, credit_fade_);
    // Only the left half is cleared; on the right the opaque frame picture covers the credits of
    // the last frame.
    Rect left;
    left.right = kScreenW / 2;
    left.bottom = kScreenH;
    plane->Clear(&left);
    if (CDIB32* p = sepia_.GetPlane(e - 1)) plane->BltNaturalFade(p, 0, 0, background_fade_);
    if (CDIB32* p = staff_.GetPlane(kFramePicture)) plane->BltOpaque(p, kFrameX, 0);
    if (CDIB32* p = staff_.GetPlane(kHeadingPicture)) plane->BltNatural(p, kHeadingX, kHeadingY);
    DrawCredits(plane, e, credit_fade_);
}

bool CSceneStaff::IsLeaveInput() {
    CApp* app = GetApp();
    if (!app) return false;
    CMouseEx* mouse = app->GetMouse();
    if (mouse->IsPushLButton() || mouse->IsPushRButton()) return true;
    for (int k = CKey::VKEY_UP; k <= CKey::VKEY_ENTER; ++k)
        if (app->GetKey().IsVKeyPress(k)) return true;
    return false;
}

void CSceneStaff::DrawLeaving(CPlaneBase* plane) {
    const int m = int(timer_.GetByFrame());
    plane->Clear();
    if (m <= kLeaveMs) {
        plane->BltNaturalFade(&held_, 0, 0, (kLeaveMs - m) * 256 / kLeaveMs);
        return;
    }
    if (CApp* app = GetApp()) {
        CBGMLoader* bgm = app->GetBGMLoader();
        bgm->Stop();
        if (smart_ptr<CVolumeFader> fader = bgm->GetVolumeFader()) fader->Stop(kMusicLine);
    }
    leaving_ = false;
    ReturnScene();
}

int CSceneStaff::OnDraw(CPlaneBase* plane) {
    CTimer::UpdateFrameTime();
    int32_t e = 0, t = 0;
    time_line_.Find(int32_t(timer_.GetByFrame()), e, t);
    // The timer was restarted on leaving, so e and t no longer tell the entry; passing them to
    // DrawEntry would load entry 0 again.
    if (leaving_) {
        DrawLeaving(plane);
        return 0;
    }
    DrawEntry(plane, e, t);
    if ((may_skip_ || e == kLastEntry) && IsLeaveInput()) {
        leaving_ = true;
        if (CApp* app = GetApp()) {
            if (smart_ptr<CVolumeFader> fader = app->GetBGMLoader()->GetVolumeFader()) fader->FadeOut(kMusicLine, kLeaveMs);
        }
        // Copied after DrawEntry, so held_ has the finished frame, which DrawLeaving then draws
        // ever darker.
        held_.BltNatural(plane, 0, 0);
        timer_.ResetByFrame();
    }
    return 0;
}
