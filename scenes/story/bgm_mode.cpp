/*
 * Runs a music player with a slide show of the selected track's pictures behind its panel. OnInit
 * builds one picture list per track; each OnDraw then samples the clock, draws the slide show, the
 * panel and the buttons, and turns at most one button click into a change of state_ and track_.
 * Clicks are read after the buttons are drawn because they belong to that draw. Pausing or
 * stopping does not touch the pictures: DrawPictures notices on the next frame that state_ no
 * longer fits the picture in front. OnInit has to run first, since drawing indexes the lists and
 * listeners it creates.
 */
#include "scenes/story/bgm_mode.h"

#include <algorithm>

#include "game/app.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "platform/clock.h"
#include "scenes/story/cg_mode.h"

namespace {

constexpr int kTitlePicture = 14;
constexpr int kGuardSnapshots = 10;
constexpr int kHelpSize = 20;

// Indexed by the BUTTON_ values, so the rows keep the order play, pause, stop, next, previous
// although the last one sits leftmost at x 8. The picture numbers rise in twos because
// ShowStateButton moves a button between image offsets 0 and 1, for example 4 and 5 for play.
const struct {
    int x;
    int picture;
    // The literal is split after some escapes because a hex escape takes in all hex digits that
    // follow: unsplit, the letter a would become part of the number.
    const char* help;
} kButtonTable[CSceneBGMMode::kButtons] = {
    {72, 4, "\x82""a\x82""f\x82l\x82\xF0\x8D\xC4\x90\xB6\x82\xB7\x82\xE9\x81""B"},  // ＢＧＭを再生する。
    {136, 6, "\x82""a\x82""f\x82l\x82\xF0\x88\xEA\x8E\x9E\x92\xE2\x8E~\x82\xB7\x82\xE9\x81""B"},  // ＢＧＭを一時停止する。
    {200, 8, "\x82""a\x82""f\x82l\x82\xF0\x92\xE2\x8E~\x82\xB7\x82\xE9\x81""B"},  // ＢＧＭを停止する。
    {264, 10, "\x8B\xC8\x94\xD4\x8D\x86\x82\xF0\x90i\x82\xDC\x82\xB9\x82\xE9\x81""B"},  // 曲番号を進ませる。
    {8, 12, "\x8B\xC8\x94\xD4\x8D\x86\x82\xF0\x96\xDF\x82\xB7\x81""B"},  // 曲番号を戻す。
};
constexpr int kButtonY = 412;
const char* const kHelpDefault = "\x89\xB9\x8Ay\x8A\xD3\x8F\xDC\x83\x82\x81[\x83h\x82\xC5\x82\xB7\x81""B";  // 音楽鑑賞モードです。

// Indexed by track number. A missing row would still compile and leave the last track with an
// empty list, while a row too many is a compile error.
const std::vector<int> kTrackCGs[CSceneBGMMode::kTracks] = {
    {50, 69, 79, 85, 110, 131, 152, 175},
    {137, 116, 160, 182, 60, 72, 84, 96},
    {183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201},
    {20, 7, 13, 16, 15, 18},
    {2, 3, 4, 200},
    {21, 199, 161, 53},
    {2, 3, 4, 200},
    {54, 161, 25, 98, 52, 78},
    {34, 35, 36, 33},
    {161, 53, 25, 98, 52, 78},
    {21, 199, 161, 53, 50, 69, 79, 85, 110, 131, 152, 175},
    {8, 11, 63, 88, 40, 74},
    {43, 44, 138, 162, 85, 45, 17, 18, 19, 14, 15, 16},
    {5, 97, 50, 61},
    {6, 7, 110, 51, 49, 28},
    {23, 118, 152, 53, 73},
    {25, 98, 62, 52, 64, 65, 78},
    {37, 38, 86, 87, 39},
    {26, 189, 131, 54, 173, 174, 175, 79},
    {55, 56, 57, 68, 69, 80, 81},
    {89, 90, 91, 76, 77},
    {66, 67, 75, 33, 9, 12},
    {92, 93, 173, 174, 175},
    {123, 129, 132, 136, 104, 107, 112, 115, 144, 147, 153, 156, 159, 165, 170, 178, 181, 59, 71, 95, 83},
    {117, 119, 121, 127, 99, 100, 102, 111, 140, 142, 150, 151, 163, 168, 176, 58, 70, 94, 82},
    {139, 92, 93, 30, 31, 32},
    {55, 56, 57, 68, 69},
};

}  // namespace

CSceneBGMMode::CSceneBGMMode() = default;
CSceneBGMMode::~CSceneBGMMode() = default;

const std::vector<int>& CSceneBGMMode::GetTrackCGs(int t) {
    static const std::vector<int> none;
    // The empty list is static so that the reference returned for a bad track number stays valid.
    return t >= 0 && t < kTracks ? kTrackCGs[t] : none;
}

std::vector<int> CSceneBGMMode::MakePictureList(const CSystemFlag* sys, int t) {
    std::vector<int> list;
    for (int n : GetTrackCGs(t))
        if (CSceneCGMode::IsCGUnlocked(sys, n)) list.push_back(n);
    // Keeps the list non-empty, because DrawPictures takes a random number modulo its size. With
    // no system flags nothing counts as seen, so the list is {1}.
    if (list.empty()) list.push_back(kDefaultPicture);
    return list;
}

int CSceneBGMMode::FadeRate(uint32_t fade_end, uint32_t now) {
    // Tested first because the subtraction is unsigned and would wrap once the end has passed. For
    // fade_end 2000, now 1500 gives 500 * 255 / 1000 = 127. The product is taken in 64 bits since
    // a large difference times 255 does not fit in 32.
    if (now >= fade_end) return 0;
    // A fade end further off than one fade (a clock stepping back) stays at the full rate.
    const uint64_t f = uint64_t(fade_end - now) * 255 / kFadeMs;
    return int(std::min<uint64_t>(f, 255));
}

void CSceneBGMMode::GetButtonXY(int k, int& x, int& y) {
    x = k >= 0 && k < kButtons ? kButtonTable[k].x : 0;
    y = kButtonY;
}

// Gives the time OnDraw sampled, not a fresh reading, so all steps of a frame agree on one instant
// and a new picture begins its fade at exactly 255.
uint32_t CSceneBGMMode::Now() const { return now_; }

void CSceneBGMMode::OnInit() {
    CApp* app = GetApp();
    // A clock handed in through SetClock before this call is kept.
    if (!clock_) clock_ = [] { return platform::TickMs(); };
    now_ = clock_();
    pictures_.Set(kPictureList);
    pictures_.SetColorKey(0, 255, 0);
    cgs_.Set(kCGList);
    cgs_.SetColorKey(0, 255, 0);
    if (app) app->ResetInput();
    const smart_ptr<CMouseEx> mouse = app ? app->GetMouseShared() : smart_ptr<CMouseEx>();
    for (int k = 0; k < kButtons; ++k) {
        listeners_[k] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        // Passed with false because pictures_ is a member of the scene and must not be deleted
        // through the pointer; the listeners below are likewise held by listeners_.
        listeners_[k]->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(&pictures_, false), kButtonTable[k].picture);
        listeners_[k]->SetType(CGUINormalButtonListener::kOnOff);
        buttons_[k].SetMouse(mouse);
        buttons_[k].SetXY(kButtonTable[k].x, kButtonY);
        buttons_[k].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[k].Get(), false));
    }
    state_ = STATE_STOPPED;
    track_ = 0;
    ShowStateButton(BUTTON_STOP);
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    lists_.clear();
    // The seen pictures are looked up once here, so the lists stay as they are for the whole
    // visit.
    for (int t = 0; t < kTracks; ++t) lists_.push_back(MakePictureList(sys, t));
    // Reseeds whatever was set through GetRand() earlier, so a fixed seed has to be given after
    // OnInit.
    rand_.SetSeed(platform::TickMs());
    pictures_shown_[0] = pictures_shown_[1] = kDefaultPicture;
    front_ = 0;
    fade_end_ = 0;
    next_change_ = now_ + kChangeMs;
}

void CSceneBGMMode::SelectTrack(int t, int b) {
    // Wraps by one step at either end: 27 becomes 0 and -1 becomes 26.
    if (t > kTracks - 1) t = 0;
    if (t < 0) t = kTracks - 1;
    // Paused music belongs to the old track, so moving to another one drops the pause. Next or
    // previous then leaves the player stopped on the new track.
    if (t != track_ && state_ == STATE_PAUSED) state_ = STATE_STOPPED;
    const int s = state_;
    track_ = t;
    if (s == STATE_PAUSED && b == BUTTON_PLAY) {
        ResumeTrack();
        ShowPicture(t, 0);
    } else if (s == STATE_PLAYING || b == BUTTON_PLAY) {
        // Reached by play from a stop, or by next and previous while music plays. When stopped,
        // next and previous skip both branches and change just the track number and its title
        // picture.
        StopTrack();
        PlayTrack(t);
        ShowPicture(t, 0);
    }
    ShowStateButton(state_ == STATE_STOPPED ? BUTTON_STOP : state_ == STATE_PLAYING ? BUTTON_PLAY : BUTTON_PAUSE);
}

void CSceneBGMMode::PlayTrack(int t) {
    // Music numbers start at 1, so track 0 plays music 1. Without an application the state below
    // still changes.
    if (CApp* app = GetApp()) app->GetBGMLoader()->PlayLoop(t + 1);
    track_ = t;
    state_ = STATE_PLAYING;
    // The same timing as every picture change (the picture shown with the start sets it anyway).
    next_change_ = Now() + kChangeMs;
    fade_end_ = Now() + kFadeMs;
}

void CSceneBGMMode::PauseTrack() {
    if (CApp* app = GetApp()) app->GetBGMLoader()->Pause();
    state_ = STATE_PAUSED;
}

void CSceneBGMMode::StopTrack() {
    if (CApp* app = GetApp()) app->GetBGMLoader()->Stop();
    state_ = STATE_STOPPED;
}

// Leaves the picture timing alone. SelectTrack follows it with ShowPicture, while the pause button
// in OnDraw does not.
void CSceneBGMMode::ResumeTrack() {
    if (CApp* app = GetApp()) app->GetBGMLoader()->Resume();
    state_ = STATE_PLAYING;
}

void CSceneBGMMode::ShowStateButton(int k) {
    for (int i = 0; i < kButtons; ++i) {
        CGUINormalButtonListener* l = listeners_[i].Get();
        if (!l) continue;
        l->SetType(i == k ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kNormal);
        l->SetImageOffset(i == k ? 1 : 0);
    }
}

void CSceneBGMMode::ShowPicture(int t, int i) {
    if (t == -1 || i == -1) {
        // With the default picture already in front the slots are not swapped, but the timers
        // below still restart.
        if (pictures_shown_[front_] != kDefaultPicture) {
            front_ = 1 - front_;
            pictures_shown_[front_] = kDefaultPicture;
        }
    } else {
        const std::vector<int>& list = GetPictureList(t);
        // The two slots swap roles, which keeps the outgoing picture for the fade. With {50, 1}
        // and front_ 0, showing 69 gives {50, 69} and front_ 1.
        front_ = 1 - front_;
        pictures_shown_[front_] = i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : kDefaultPicture;
    }
    cgs_.Load(pictures_shown_[front_], -1);
    next_change_ = Now() + kChangeMs;
    fade_end_ = Now() + kFadeMs;
}

void CSceneBGMMode::DrawPictures(CPlaneBase* plane) {
    // The test for the default picture keeps the fade from restarting on each frame while the
    // player is paused or stopped.
    if (state_ != STATE_PLAYING && pictures_shown_[front_] != kDefaultPicture) ShowPicture(-1, -1);
    if (Now() >= next_change_) {
        const std::vector<int>& list = GetPictureList(track_);
        ShowPicture(track_, int(rand_.GetRand() % uint32_t(list.size())));
    }
    CDIB32* front = cgs_.GetPlane(pictures_shown_[front_]);
    if (Now() < fade_end_) {
        CDIB32* back = cgs_.GetPlane(pictures_shown_[1 - front_]);
        if (back) plane->BltOpaque(back, 0, 0);
        // f falls from 255 to 0 and weighs the old picture, 255 - f the new one. The
        // multiplication copies the byte into three channels: 127 becomes 0x7F7F7F and its partner
        // 0x808080.
        const uint32_t f = uint32_t(FadeRate(fade_end_, Now()));
        if (front) plane->BltRateOpaque(front, 0, 0, f * 0x010101u, (255 - f) * 0x010101u);
    } else if (front) {
        plane->BltOpaque(front, 0, 0);
    }
}

std::string CSceneBGMMode::GetHelpText() {
    CApp* app = GetApp();
    if (!app) return kHelpDefault;
    int mx = 0, my = 0;
    app->GetMouse()->GetXY(mx, my);
    for (int k = 0; k < kButtons; ++k) {
        int x = 0, y = 0;
        buttons_[k].GetXY(&x, &y);
        // The hit test works in the button's own coordinates, hence the subtraction of its
        // position.
        if (listeners_[k]->IsButton(mx - x, my - y)) return kButtonTable[k].help;
    }
    return kHelpDefault;
}

void CSceneBGMMode::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText();
    if (text != help_text_) {
        help_text_ = text;
        help_.GetFont()->SetSize(kHelpSize);
        help_.GetFont()->SetText(text);
        help_.UpdateTextAA();
    }
    if (text.empty()) return;
    if (CDIB32* bar = pictures_.GetPlane(3)) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&help_, 320, 464, 0, 256);
}

int CSceneBGMMode::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (mouse && mouse->IsPushRButton()) {
        app->GetBGMLoader()->Stop();
        app->GetBGMLoader()->ReleaseAll(0x7FFFFFFF);
        // Has to come before the plane is cleared, since it copies the screen for the transition.
        // The frame is still drawn in full afterwards, but its clicks are ignored.
        BeginGalleryLeave(app, plane);
        returned_ = true;
        ReturnScene();
    }
    now_ = clock_ ? clock_() : now_;
    plane->Clear();
    DrawPictures(plane);
    if (CDIB32* p = pictures_.GetPlane(0)) plane->BltNatural(p, 0, 0);
    if (CDIB32* p = pictures_.GetPlane(1)) plane->BltNatural(p, 0, 352);
    if (CDIB32* p = pictures_.GetPlane(2)) plane->BltNatural(p, 8, 8);
    if (CDIB32* p = pictures_.GetPlane(kTitlePicture + track_)) plane->BltNatural(p, 16, 376);
    for (CGUIButton& b : buttons_) b.OnDraw(plane);
    DrawHelpLine(plane);
    if (returned_) return 0;

    auto clicked = [&](int k) { return listeners_[k]->IsLClick(); };
    bool acted = true;
    // Play while playing and stop while stopped fall through the chain without sound or guard.
    // Pause while stopped gives the click sound and changes nothing else.
    if (clicked(BUTTON_PLAY) && state_ != STATE_PLAYING) {
        PlayGalleryClick(app);
        SelectTrack(track_, BUTTON_PLAY);
    } else if (clicked(BUTTON_STOP) && state_ != STATE_STOPPED) {
        PlayGalleryClick(app);
        StopTrack();
        ShowStateButton(BUTTON_STOP);
    } else if (clicked(BUTTON_PAUSE)) {
        PlayGalleryClick(app);
        if (state_ == STATE_PLAYING) {
            PauseTrack();
            ShowStateButton(BUTTON_PAUSE);
        } else if (state_ == STATE_PAUSED) {
            ResumeTrack();
            ShowStateButton(BUTTON_PLAY);
        }
    } else if (clicked(BUTTON_PREVIOUS)) {
        PlayGalleryClick(app);
        SelectTrack(track_ - 1, BUTTON_PREVIOUS);
    } else if (clicked(BUTTON_NEXT)) {
        PlayGalleryClick(app);
        SelectTrack(track_ + 1, BUTTON_NEXT);
    } else {
        acted = false;
    }
    if (acted && mouse) mouse->SetGuardTime(kGuardSnapshots);
    if (app) app->GetSystemSELoader()->UpdateRequests();
    return 0;
}
