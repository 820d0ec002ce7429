/*
 * Steps the title through two nested states, once for each OnDraw: state_ picks the logo, the
 * title or the leaving, and sub_ the step inside the first two. started_ is shared as an entry
 * flag: the logo clears it when it hands on, so DrawTitle sets up its own counters in its first
 * frame. The logo goes straight from state 0 to 3, a click at the end of the title leads to 4, and
 * Leave jumps to the menu and parks the scene in 5, where nothing more happens.
 */
#include "scenes/story/scene_title.h"

#include <algorithm>

#include "frame/rand.h"
#include "game/app.h"
#include "game/scene_ids.h"
#include "game/sound_effects.h"
#include "graphics/scene_transiter.h"
#include "graphics/transition.h"
#include "platform/clock.h"
#include "scenes/story/menu.h"

namespace {

constexpr int kTitleSet = 35;
constexpr int kCrossFade = 54;
constexpr int kInterlaceWipe = 17;
constexpr int kLeaveEffect = 18;
constexpr int kTitleMusic = 1;


bool AtEnd(const CLinearCounter& c) { return c.current == c.end; }

}  // namespace


CSceneTitle::CSceneTitle() = default;
CSceneTitle::~CSceneTitle() = default;

// Puts the scene back to the logo on each entry; sub_ and the counters are left to the states' own
// first frames. Without an application the pictures are still prepared, but there is no sound to
// stop.
void CSceneTitle::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    pictures_.Set(CApp::GetConfigPath(kTitleSet));
    pictures_.SetColorKey(0, 255, 0);
    state_ = 0;
    started_ = false;
    if (!app) return;
    app->GetBGMLoader()->Stop();
    app->GetSystemSELoader()->ReleaseAll(0x7FFFFFFF);
    app->GetSELoader()->ReleaseAll(0x7FFFFFFF);
}

int CSceneTitle::OnDraw(CPlaneBase* plane) {
    switch (state_) {
    case 0: DrawLogo(plane); break;
    case 1: DrawState1(plane); break;
    case 2: DrawState2(plane); break;
    case 3: DrawTitle(plane); break;
    case 4: Leave(plane); break;
    default: break;
    }
    return 0;
}

void CSceneTitle::DrawLogo(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (!started_) {
        started_ = true;
        sub_ = 0;
        if (app) app->GetSystemSELoader()->RequestPlay(se::kLogo);
        logo_.Set(0, 30, 1);
        logo_.value = 0;
    }
    plane->Clear();
    CDIB32* logo = pictures_.GetPlane(8);
    int w = 0, h = 0;
    if (logo) logo->GetSize(&w, &h);
    // Centres the logo on a 640 x 480 screen: a width of 200 gives x = 220. A missing picture only
    // skips the drawing; the counter still runs, so the title is reached anyway.
    const int x = (640 - w) / 2, y = (480 - h) / 2;
    if (sub_ == 0) {
        logo_++;
        if (logo) plane->BltNatural(logo, x, y);
        if (logo_.Get() >= 30) {
            sub_ = 1;
            logo_.Set(0, 256, 17);
            // The count starts again at 0, not at the 30 the hold ended on. The amount given to
            // the cross-fade is 256 minus this count, so it falls from 256 towards 0.
            logo_.value = 0;
        }
    } else {
        logo_++;
        if (logo) DrawTransition(kCrossFade, plane, logo, x, y, 256 - logo_.Get(), 3);
        if (logo_.Get() >= 256) {
            state_ = 3;
            sub_ = 0;
            started_ = false;
        }
    }
}

// Sets up once, takes a click, advances one step and then draws the layers that step has reached.
// Steps: 0 delay, 1-4 one strip each, 5 logo opening, 6 wipe, 7 wait for the click, 8 wait for the
// sound.
void CSceneTitle::DrawTitle(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (!started_) {
        started_ = true;
        CRand rand;
        rand.SetSeed(app ? app->NewSeed() : platform::TickMs());
        variant_ = int(rand.GetRand() & 1);
        for (int i = 0; i < kStrips; ++i) {
            // Each variant has a background and four strips, nine planes apart: variant 0 uses
            // plane 0 and 1-4, variant 1 plane 9 and 10-13. Planes 5-8 serve both.
            strips_[i].SetPlane(pictures_.GetPlane(9 * variant_ + 1 + i));
            // Start and end are equal in x and y, so a strip stays in its place and only its fade
            // runs, from 0 to 256.
            strips_[i].GetCounterX()->Set(kStripX[i], kStripX[i], 10);
            strips_[i].GetCounterY()->Set(0, 0, 10);
            strips_[i].GetCounterFade()->Set(0, 256, 10);
        }
        if (app) app->GetBGMLoader()->PlayLoop(kTitleMusic);
        step_.Set(0, 15, 1);
        step_.Reset();
        // With effects off nothing is loaded.
        if (app && !app->GetSystemSELoader()->IsDisabled()) app->GetSystemSELoader()->Load(se::kStart, -1);
        sub_ = 0;
        skip_ = false;
        clicked_ = false;
        logo_rect_ = Rect{};
    }
    // The click is used up here and skip_ stays set, so the strips still to come finish one after
    // another without further clicks. The delay of step 0 is not shortened.
    if (!skip_ && app && app->GetMouse()->IsPushLButton()) {
        app->GetKey().ResetKey();
        app->GetMouse()->ResetButton();
        skip_ = true;
    }

    CDIB32* logo = pictures_.GetPlane(7);
    switch (sub_) {
    case 0:
        step_.IncLoop();
        if (step_.IsEnd()) sub_ = 1;
        break;
    case 1:
    case 2:
    case 3:
    case 4: {
        CPlaneTransiter& t = strips_[sub_ - 1];
        t.StepForward();
        if (skip_) t.Finish();
        if (AtEnd(*t.GetCounterX()) && AtEnd(*t.GetCounterY()) && AtEnd(*t.GetCounterFade())) {
            if (sub_ == 4) step_.Set(1, 267, 10);
            ++sub_;
        }
        break;
    }
    case 5: {
        int w = 0, h = 0;
        if (logo) logo->GetSize(&w, &h);
        if (skip_) step_.value = step_.end;
        step_.IncLoop();
        if (!step_.IsEnd()) {
            // Half the width of the opening, measured from the middle of the logo: with w = 400, c
            // = 50 shows columns 150 to 250, and from c = 200 on the whole width.
            const int c = step_.Get();
            // The opening is clipped to the picture.
            logo_rect_ = Rect{std::max(0, w / 2 - c), 0, std::min(w, w / 2 + c), h};
        } else {
            logo_rect_ = Rect{0, 0, w, h};
            wipe_.Set(0, 256, 10);
            wipe_.Reset();
            wipe_value_ = 0;
            sub_ = 6;
        }
        break;
    }
    case 6:
        if (skip_) wipe_.value = wipe_.end;
        wipe_.IncLoop();
        wipe_value_ = wipe_.Get();
        if (wipe_.IsEnd()) {
            // Kept apart from the counter, which is not advanced after this step, so steps 7 and 8
            // go on drawing the finished wipe.
            wipe_value_ = 256;
            sub_ = 7;
            // Needed even when nobody has clicked: with skip_ still false, the test above the
            // switch would swallow the click that step 7 waits for.
            skip_ = true;
        }
        break;
    case 7:
        if (app && app->GetMouse()->IsPushLButton()) {
            app->GetBGMLoader()->Stop();
            app->GetSystemSELoader()->RequestPlay(se::kStart);
            // Step 8 polls the sound from the next frame and leaves as soon as it is not playing,
            // so the request must not stay queued.
            app->GetSystemSELoader()->FlushRequests();
            clicked_ = true;
            sub_ = 8;
            // A sound nobody hears (no output device takes it) holds the title no longer than
            // its own length; an unknown length does not hold it at all.
            CSound* start = app->GetSystemSELoader()->GetSound(se::kStart);
            const int length = start ? start->GetLength() : -1;
            // Milliseconds to frames at 30 a second, plus 15 spare: 2000 gives 60 + 15 = 75. A
            // limit of 0 ends the wait at the first check.
            wait_limit_ = length > 0 ? length * 30 / 1000 + 15 : 0;
            wait_frames_ = 0;
        }
        break;
    case 8:
        if (!app || !app->GetSystemSELoader()->IsPlaying(se::kStart) || ++wait_frames_ > wait_limit_) state_ = 4;
        break;
    default: break;
    }

    if (sub_ < 5) {
        if (CDIB32* back = pictures_.GetPlane(9 * variant_)) plane->BltOpaque(back, 0, 0);
    }
    for (CPlaneTransiter& t : strips_) t.OnDraw(plane);
    // The offset by the left edge keeps the visible columns where they belong in the full logo. In
    // the frame that enters step 5 the rectangle is still empty, and the width test skips the
    // drawing.
    if (sub_ >= 5 && logo && logo_rect_.right > logo_rect_.left)
        plane->BltNatural(logo, 54 + logo_rect_.left, 276, &logo_rect_);
    if (sub_ >= 6) {
        if (CDIB32* wiped = pictures_.GetPlane(6)) DrawTransition(kInterlaceWipe, plane, wiped, 422, 9, wipe_value_, 2);
    }
    if (sub_ >= 7 && clicked_) {
        if (CDIB32* mark = pictures_.GetPlane(5)) plane->BltNatural(mark, 204, 237);
    }
}

void CSceneTitle::Leave(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (app) {
        app->GetTransiter()->BackupScreen(plane, 1);
        app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
    }
    int32_t* words = GetSceneParam();
    if (words) {
        // The mode menu starts at its top page without a way back.
        words[MENU_PARAM_PAGE] = MENUPAGE_TOP;
        words[MENU_PARAM_BACK_ALLOWED] = 0;
    }
    if (GetSceneControl()) GetSceneControl()->JumpScene(SCENE_ADMINMENU);
    // Moves off state 4, so a further OnDraw cannot begin the transition or request the jump
    // again.
    state_ = 5;
}
