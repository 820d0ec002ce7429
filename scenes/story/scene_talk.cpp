/*
 * Plays one scenario through player_ and lays a button bar, a back-log slider and a help line over
 * it. OnInit gives the player its loaders, sound, keys and mouse, takes the scenario number from
 * the scene words and opens the file. Each frame OnDraw draws the player first and the bar on top,
 * then calls player_.OnMove, whose nonzero result ends the scene. The skip state lives both in
 * player_ and in the system flag, so code that changes one also sets the other. hovered_ is
 * gathered while the bar is drawn and read by DrawHelpLine.
 */
#include "scenes/story/scene_talk.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frame/key.h"
#include "frame/mouse.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/scene_ids.h"
#include "game/sound_effects.h"
#include "graphics/plane_base.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"
#include "text/text_draw.h"

namespace {

constexpr int kTalkSet = 1;    // "cgkaiwa"
constexpr int kCommonSet = 4;  // "common"
constexpr int kHelpBar = 45;
constexpr int kHelpSize = 20;

// System sound effects of the bar.

struct BarButton {
    int base;
    int x;
    int y;
};
// In the order of the enum below. The listener adds an image offset of 0, 1 or 2 to the base, so
// the faster button uses pictures 22 to 24.
const BarButton kBar[CSceneTalk::kButtons] = {
    {22, 24, 352}, {25, 24, 400}, {12, 596, 352}, {19, 596, 388}, {9, 596, 424},
};
enum { kFaster = 0, kSlower = 1, kSkip = 2, kSettings = 3, kHide = 4 };

// The back-log slider: its place, the area its thumb runs in, the thumb, and the track that
// takes clicks.
constexpr int kSliderX = 585;
constexpr int kSliderY = 360;
constexpr int kSliderW = 6;
constexpr int kSliderH = 80;
constexpr int kThumbH = 8;
// Screen coordinates with both ends included, a little larger than the 6 by 80 area the thumb runs
// in.
constexpr int kTrackLeft = 585, kTrackTop = 360, kTrackRight = 593, kTrackBottom = 442;

// Indexed by hovered_, with the slider's text after those of the buttons. The bytes go to the font
// as they stand, without the conversion CSceneSysConfig makes.
const char* const kHelpTexts[CSceneTalk::kButtons + 1] = {
    // メッセージ表示の速度を速くする。
    "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x95\x5C\x8E\xA6\x82\xCC\x91\xAC\x93\x78\x82\xF0\x91\xAC\x82\xAD\x82\xB7"
    "\x82\xE9\x81\x42",
    // メッセージ表示の速度を遅くする。
    "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x95\x5C\x8E\xA6\x82\xCC\x91\xAC\x93\x78\x82\xF0\x92\x78\x82\xAD\x82\xB7"
    "\x82\xE9\x81\x42",
    // メッセージを飛ばす。
    "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x82\xF0\x94\xF2\x82\xCE\x82\xB7\x81\x42",
    // ゲームシステムの詳細を変更する。
    "\x83\x51\x81\x5B\x83\x80\x83\x56\x83\x58\x83\x65\x83\x80\x82\xCC\x8F\xDA\x8D\xD7\x82\xF0\x95\xCF\x8D\x58\x82\xB7"
    "\x82\xE9\x81\x42",
    // メッセージウィンドウを消す。
    "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xF0\x8F\xC1\x82\xB7\x81\x42",
    // メッセージを自由に戻せる。
    "\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\x82\xF0\x8E\xA9\x97\x52\x82\xC9\x96\xDF\x82\xB9\x82\xE9\x81\x42",
};

template <class T>
smart_ptr<T> Shared(T* p) {
    // The false leaves ownership with the caller, so objects that belong to the app are not
    // deleted along with the player.
    return smart_ptr<T>(p, false);
}

}  // namespace

CSceneTalk::CSceneTalk() = default;
CSceneTalk::~CSceneTalk() = default;

// Word 1 and any value outside 0 to 2 give the same speed, 1.
int CSceneTalk::TextSpeed(int message_speed) {
    switch (message_speed) {
    case 0: return 30;
    case 2: return -2;
    default: return 1;
    }
}

// Tries the main folder first and then the common folders in order, and returns the path that
// opened. Scenario 12 is looked for as kelo/scn/scn0000012.html, then as
// common/scn00/scn0000012.html, and so on. If it opens in common/scn01, misses is 2; if it opens
// nowhere, the result is empty and misses is kCommonFolders + 1.
std::string CSceneTalk::OpenScenario(CScenarioDraw& player, int n, int* misses) {
    char name[64];
    int failed = 0;
    std::string opened;
    std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
    if (player.Open(name) == 0) {
        opened = name;
    } else {
        ++failed;
        for (int k = 0; k < kCommonFolders; ++k) {
            std::snprintf(name, sizeof name, "common/scn%02d/scn%07d.html", k, n);
            if (player.Open(name) == 0) {
                opened = name;
                break;
            }
            ++failed;
        }
    }
    if (misses) *misses = failed;
    return opened;
}

void CSceneTalk::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    cgkaiwa_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    common_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    cgkaiwa_->Set(CApp::GetConfigPath(kTalkSet));
    common_->Set(CApp::GetConfigPath(kCommonSet));
    cgkaiwa_->SetColorKey(0, 255, 0);
    common_->SetColorKey(0, 255, 0);
    speed_.Set(0, 2, 1);
    speed_.value = 1;
    ended_ = returned_ = false;
    answer_ = -1;

    // The scenario player's parts.
    CTextDrawDIB32A* text = new CTextDrawDIB32A;
    // The smart pointer takes over the object; the raw pointer is kept only to set the indent
    // table further down.
    player_.SetTextDraw(smart_ptr<CTextDrawBase>(text));
    smart_ptr<CPlaneLoaderBasePre> sets[5];
    for (auto& s : sets) s = smart_ptr<CPlaneLoaderBasePre>(new CPlaneLoader);
    sets[4]->SetColorKey(0, 255, 0);
    player_.SetBGLoader(sets[0]);
    player_.SetSCLoader(sets[1]);
    player_.SetFaceLoader(sets[2]);
    player_.SetNameLoader(sets[3]);
    player_.SetButtonLoader(sets[4]);
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    if (app) {
        player_.SetBGMLoader(Shared(app->GetBGMLoader()));
        player_.SetSELoader(Shared(app->GetSELoader()));
        player_.SetVirtualKey(smart_ptr<CVirtualKey>(&app->GetKey(), false));
        player_.SetMouse(app->GetMouseShared());
    }

    // The hero's name is replace string 0; the bracket indent follows its width.
    std::string hero = sys ? sys->GetHeroName() : std::string();
    if (hero.empty()) hero = CCharaManager::kDefaultHeroName;
    player_.SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{hero}));
    // size() counts bytes, and a double-byte character takes two: a name of four such characters
    // has 8 bytes and gives 8 / 2 + 1 = 5.
    text->indent_table[0] = int(hero.size()) / 2 + 1;

    for (int i = 0; i < kButtons; ++i) {
        CGUIButton& b = buttons_[i];
        if (app) b.SetMouse(app->GetMouseShared());
        listeners_[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        // The listener gets a pointer that does not own the set, so cgkaiwa_ has to live as long
        // as the buttons do. The same holds for the listeners handed to the buttons and for the
        // slider's parts.
        listeners_[i]->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(cgkaiwa_.Get(), false), kBar[i].base);
        listeners_[i]->SetType(CGUINormalButtonListener::kTransiter2);
        listeners_[i]->SetImageOffset(0);
        b.SetXY(kBar[i].x, kBar[i].y);
        b.SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[i].Get(), false));
    }

    slider_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    slider_pictures_->Set(kSliderFile);
    slider_pictures_->SetColorKey(0, 255, 0);
    slider_ = smart_ptr<CGUISlider>(new CGUISlider);
    slider_listener_ = smart_ptr<CGUINormalSliderListener>(new CGUINormalSliderListener);
    slider_listener_->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(slider_pictures_.Get(), false));
    slider_listener_->min_width_ = kSliderW;
    slider_listener_->min_height_ = kThumbH;
    slider_->SetXY(kSliderX, kSliderY);
    // Relative to the place set by SetXY, unlike the kTrack constants.
    slider_->track_ = Rect{0, 0, kSliderW, kSliderH};
    if (app) slider_->SetMouse(app->GetMouseShared());
    slider_->SetListener(smart_ptr<CGUISliderEventListener>(slider_listener_.Get(), false));

    int32_t* words = GetSceneParam();
    // Both inputs are read before the words are cleared below. Without scene words, scenario 0 is
    // played from its beginning.
    scenario_ = words ? words[TALK_PARAM_SCENARIO] : 0;
    const int start_position = words ? words[TALK_PARAM_START] : -1;
    if (words) {
        for (int i = TALK_PARAM_START; i <= TALK_PARAM_CLEARED_LAST; ++i) words[i] = 0;
        // From here on this word is a result: OnDraw stores the number of the background shown in
        // it, and -1 stays if none was.
        words[TALK_PARAM_SCENARIO] = -1;
    }

    player_.SetConfigFile(kLayoutFile);
    // Words 2-4 (start and stop labels, a saved state) are passed as 0 by every caller.
    if (start_position != -1) player_.SetStartPosition(start_position);

    opened_path_ = OpenScenario(player_, scenario_, &misses_);
    // With no file to play, the first OnDraw returns to the caller at once.
    if (opened_path_.empty()) ended_ = true;

    skip_allowed_ = sys && sys->IsScenarioSeen(scenario_);
    player_.SetSkipEnable(skip_allowed_);
    if (sys) {
        sys->message_window = 1;
        // Skipping carries over from an earlier scenario only if this one has been seen before;
        // otherwise the flag is cleared too, so that it agrees with the player.
        if (sys->skip && skip_allowed_) {
            player_.SetSkip(true);
        } else {
            sys->skip = 0;
        }
    }
    // No real count equals -1, so the first UpdateBackLog sets up the slider's rows.
    backlog_count_ = -1;
    backlog_position_ = 0;
    hovered_ = -1;
}

int CSceneTalk::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    if (ended_) {
        returned_ = true;
        ReturnScene();
        return 0;
    }
    CApp* app = GetApp();
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    hovered_ = -1;
    // A page the scenario shows without its window (game option 1) has no window to draw.
    player_.SetWindowEnable(player_.GetGameOption(1) == 0);
    player_.OnDraw(plane);
    // With the window hidden the whole bar is left out, and with it the clicks, the speed update
    // and the back log. message_window then keeps the 0 that OnClick gave it.
    if (player_.IsWindowShown() && player_.GetGameOption(1) == 0) {
        if (sys) sys->message_window = 1;
        DrawButtonBar(plane);
        if (returned_) return 0;
    }
    const int shown = player_.GetShownBG();
    if (shown != -1) {
        if (sys) sys->SetPictureSeen(shown);
        if (int32_t* words = GetSceneParam()) words[TALK_PARAM_SCENARIO] = shown;
    }
    DrawHelpLine(plane);
    if (player_.OnMove() != 0) {
        answer_ = player_.GetSelectResult();
        // -1 means that no choice was made, and talk_answer is then left as it was. A stored
        // answer is cleared here; without system data it stays in answer_.
        if (answer_ != -1 && sys) {
            sys->talk_answer = answer_;
            answer_ = -1;
        }
        ended_ = returned_ = true;
        ReturnScene();
    }
    return 0;
}

// Each button is drawn before its image offset is chosen, so a change of look shows on the next
// frame.
void CSceneTalk::DrawButtonBar(CPlaneBase* plane) {
    CApp* app = GetApp();
    const bool dragging = slider_.Get() && slider_->dragging_;
    for (int i = 0; i < kButtons; ++i) {
        CGUIButton& b = buttons_[i];
        CGUINormalButtonListener* l = listeners_[i].Get();
        b.OnDraw(plane);
        // The skip button is still drawn for a scenario not seen before, but it neither lights up
        // nor reacts.
        if (i == kSkip && !skip_allowed_) continue;
        l->SetImageOffset(0);
        // While the thumb is dragged the pointer may cross the buttons; they must not light up or
        // take clicks then.
        if (!dragging) {
            if (b.IsHover()) {
                l->SetImageOffset(1);
                hovered_ = i;
            }
            if (b.IsPushed()) l->SetImageOffset(2);
            if (l->IsLClick()) {
                // The player uses the same mouse and moves later in this frame, so the click is
                // used up here and does not also turn the page.
                if (app) app->GetMouse()->ResetButton();
                OnClick(i);
                // Another scene has been called, so the rest of the bar is left out for this
                // frame.
                if (i == kSettings) return;
            }
        }
        if (i == kSkip && player_.IsSkip()) l->SetImageOffset(2);
    }
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    // Read anew on each frame, so a change made by the bar or on the settings screen takes effect
    // without further calls.
    if (sys) player_.SetTextSpeed(TextSpeed(sys->GetWord(CSystemFlag::kMessageSpeedWord)));
    if (slider_.Get()) slider_->OnDraw(plane);
    UpdateBackLog();
}

void CSceneTalk::OnClick(int button) {
    CApp* app = GetApp();
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    switch (button) {
    case kFaster:
    case kSlower:
        // The settings screen can change the word too, so the step starts from the stored value
        // and not from the last one kept in speed_.
        if (sys) speed_.value = sys->GetWord(CSystemFlag::kMessageSpeedWord);
        speed_.Inc(button == kSlower);
        if (sys) sys->SetWord(CSystemFlag::kMessageSpeedWord, speed_.value);
        if (se) se->RequestPlay(se::kScroll);
        break;
    case kSkip:
        player_.SetSkip(!player_.IsSkip());
        // Reads the state back from the player, so the flag holds what the player really does.
        if (sys) sys->skip = player_.IsSkip() ? 1 : 0;
        if (se) se->RequestPlay(se::kPoint);
        break;
    case kSettings:
        if (se) se->RequestPlay(se::kPoint);
        if (GetSceneControl()) GetSceneControl()->CallSceneFast(SCENE_SYSCONFIG);
        break;
    case kHide:
        if (se) se->RequestPlay(se::kPoint);
        if (sys) sys->message_window = 0;
        player_.SetWindowShown(false);
        break;
    default: break;
    }
}

// Turns slider movement into page turns and then brings the slider into line with the log. Row
// count - 1 is the newest page. A row that differs from backlog_position_ was moved by the user,
// by a drag or by a click on the track.
void CSceneTalk::UpdateBackLog() {
    CGUISlider* s = slider_.Get();
    CApp* app = GetApp();
    if (!s) return;
    smart_ptr<CScenarioDrawBackLogManager> log = player_.GetBackLogManager();
    const int count = log->GetCount();
    int row = s->row_;
    // A click on the track moves the row by one toward it.
    if (app && !s->dragging_) {
        CMouseEx* mouse = app->GetMouse();
        int mx = 0, my = 0;
        mouse->GetXY(mx, my);
        if (mx >= kTrackLeft && mx <= kTrackRight && my >= kTrackTop && my <= kTrackBottom) {
            hovered_ = kSliderElement;
            if (mouse->IsPushLButton()) {
                mouse->ResetButton();
                // A click on the thumb itself, the 8 pixels from thumb_y_ on, falls between the
                // two tests and moves nothing.
                if (my < s->thumb_y_) {
                    --row;
                } else if (my >= s->thumb_y_ + kThumbH) {
                    ++row;
                }
                // The outer max covers an empty log: count - 1 is -1 there, and the row becomes 0.
                row = std::max(0, std::min(row, count - 1));
                s->row_ = row;
            }
        }
    }
    if (row != backlog_position_) {
        backlog_position_ = row;
        // Skipping would run the text forward again, away from the page the user asked for.
        player_.SetSkip(false);
        if (CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr) sys->skip = 0;
        if (row == count - 1) {
            player_.GoNextPage();
        } else {
            // The player counts steps back from the newest page: with 10 pages, row 7 is 10 - 1 -
            // 7 = 2 steps.
            player_.StepBackLog(count - 1 - row);
        }
    }
    // Outside back-log mode the thumb is held on the newest page. Within it the row stays where
    // the user put it until the number of pages changes. Setting backlog_position_ along with row_
    // keeps this from looking like a user's move on the next frame.
    if (count != backlog_count_ || !log->IsBackLogMode()) {
        s->rows_ = std::max(count, 1);
        // With nothing logged yet the row stays 0, which no page turn follows.
        s->row_ = std::max(count - 1, 0);
        backlog_position_ = s->row_;
        backlog_count_ = count;
    }
}

std::string CSceneTalk::GetHelpText(int element) {
    return element >= 0 && element <= kSliderElement ? kHelpTexts[element] : std::string();
}

void CSceneTalk::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText(hovered_);
    // Rendering is done only when the text changes; an empty text is remembered but not rendered,
    // and nothing is drawn for it.
    if (text != help_text_) {
        help_text_ = text;
        help_.GetFont()->SetSize(kHelpSize);
        help_.GetFont()->SetText(text);
        if (!text.empty()) help_.UpdateTextAA();
    }
    if (text.empty() || !plane) return;
    if (CDIB32* bar = common_.Get() ? common_->GetPlane(kHelpBar) : nullptr) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&help_, 320, 464, 0, 256);
}
