/*
 * Shows four groups of option buttons and a column of action buttons, and writes each choice into
 * the system words. OnInit copies those words into values_, which from then on decides the option
 * that is lit; Choose changes both together. Each frame OnDraw clears hovered_, lets DrawOptions
 * and DrawActions draw, poll and set it, and then DrawHelpLine shows the matching text. An action
 * does not run at once: it sets busy_ and pressed_, and OnDraw carries it out when close_ has run
 * down.
 */
#include "scenes/story/scene_sysconfig.h"

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "game/scene_words.h"
#include "platform/charset.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"

namespace {

constexpr int kCommonSet = 4;
constexpr int kKoumokuSet = 16;
constexpr int kSetteiSet = 27;
constexpr int kChangeSound = 9;
constexpr int kActionSound = 8;
constexpr int kHelpSize = 20;
constexpr int kDisabledFade = 110;

struct Option {
    int group;
    int value;
    int picture;
    int x;
    int y;
};

// The index in this table is the option number used by options_ and the static readers. Each y
// equals GroupRow of the group, so a moved row has to be changed in both places.
const Option kOptionTable[CSceneSysConfig::kOptions] = {
    {0, 0, 10, 528, 40}, {0, 1, 1, 216, 40},   {0, 2, 4, 320, 40},   {0, 3, 7, 424, 40},
    {1, 0, 14, 216, 88}, {1, 1, 17, 320, 88},  {1, 2, 20, 424, 88},  {2, 0, 24, 216, 136},
    {2, 1, 27, 320, 136}, {3, 0, 24, 216, 184}, {3, 1, 27, 320, 184},
};
constexpr int kGroupLabels[CSceneSysConfig::kGroups] = {0, 13, 23, 30};
constexpr int kActionPictures[CSceneSysConfig::kActions] = {40, 51, 31, 34, 37};
// Has no element for action 4, which leaves through Finish instead of calling a scene.
constexpr int kActionScenes[4] = {SCENE_REPLAY, SCENE_REGIST, SCENE_CHARACLEAR, SCENE_PASSWD};

// Indexed by hovered_: the groups come first, then action k at 4 + k. The text is UTF-8 here and
// is converted in GetHelpText.
const char* const kHelp[CSceneSysConfig::kGroups + CSceneSysConfig::kActions] = {
    "表示サイズ・色数を選択する。",
    "メッセージの表示速度を設定する。",
    "ゲーム全般のＢＧＭのＯＮ・ＯＦＦを切り替える。",
    "ゲーム全般の効果音のＯＮ・ＯＦＦを切り替える。",
    "記録したリプレイを再生できる。",
    "ダウンロードしてきたデータを追加できる。",
    "個人データ、雀士育成データを選択して初期化する。",
    "育成雀士データをパスワード化する。",
    "設定画面を終了する。",
};

int GroupRow(int g) { return 40 + 48 * g; }

}  // namespace

int CSceneSysConfig::OptionGroup(int i) { return i >= 0 && i < kOptions ? kOptionTable[i].group : -1; }
int CSceneSysConfig::OptionValue(int i) { return i >= 0 && i < kOptions ? kOptionTable[i].value : -1; }

// An index out of range gives the place of option 0.
void CSceneSysConfig::OptionXY(int i, int& x, int& y) {
    const Option& o = kOptionTable[i >= 0 && i < kOptions ? i : 0];
    x = o.x;
    y = o.y;
}

void CSceneSysConfig::ActionXY(int k, int& x, int& y) {
    x = 24;
    y = 232 + 48 * (k >= 0 && k < kActions ? k : 0);
}

std::string CSceneSysConfig::GetHelpText(int item) {
    if (item < 0 || item >= kGroups + kActions) return std::string();
    return platform::Utf8ToSjis(kHelp[item]);
}

CSceneSysConfig::CSceneSysConfig() = default;
CSceneSysConfig::~CSceneSysConfig() = default;

bool CSceneSysConfig::IsActionEnabled(int k) const {
    if (k == 0 || k == 4) return true;
    return k > 0 && k < 4 && free_play_;
}

void CSceneSysConfig::OnInit() {
    CApp* app = GetApp();
    settei_ = system_parts::OpenSet(kSetteiSet);
    koumoku_ = system_parts::OpenSet(kKoumokuSet);
    common_ = system_parts::OpenSet(kCommonSet);
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    if (app) {
        app->ResetInput();
        app->DisableDisplayMenu();
    }
    if (sys) {
        // For music and effects the screen value is the reverse of the word: option value 0 means
        // on, while the word is nonzero for on. A music word of 1 gives values_[2] = 0, which
        // lights option 7. Choose turns it back the same way when it stores.
        values_ = {sys->GetWord(CSystemFlag::kDisplayWord), sys->GetWord(CSystemFlag::kMessageSpeedWord),
                   sys->GetWord(CSystemFlag::kMusicWord) == 0 ? 1 : 0,
                   sys->GetWord(CSystemFlag::kSoundEffectWord) == 0 ? 1 : 0};
        free_play_ = sys->GetWord(CSystemFlag::kGameModeWord) == CSystemFlag::kFreePlayMode;
    }
    for (int i = 0; i < kOptions; ++i) {
        const Option& o = kOptionTable[i];
        options_[size_t(i)].Setup(settei_, o.picture, o.x, o.y, app, CGUINormalButtonListener::kTransiter2);
        if (values_[size_t(o.group)] == o.value) options_[size_t(i)].Look(2, 8);
    }
    for (int k = 0; k < kActions; ++k) {
        int x = 0, y = 0;
        ActionXY(k, x, y);
        actions_[size_t(k)].Setup(settei_, kActionPictures[k], x, y, app, CGUINormalButtonListener::kTransiter2);
    }
    if (app && sys) {
        // Has to come before PlayLoop, or the word would hold this screen's own music and Finish
        // could not bring the earlier one back.
        sys->SetWord(CSystemFlag::kSettingsMusicWord, app->GetBGMLoader()->GetPlayingNo());
        app->GetBGMLoader()->PlayLoop(kMusic);
    }
    close_.Set(0, 24, 1);
    close_.Reset();
    busy_ = false;
    pressed_ = -1;
    hovered_ = -1;
    GetSceneParam()[PARAM_SETTINGS_RESULT] = 0;
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CSceneSysConfig::ApplyConfig() {
    if (CApp* app = GetApp()) app->ApplySystemConfig();
}

void CSceneSysConfig::Choose(int group, int value) {
    CApp* app = GetApp();
    if (!app) return;
    values_[size_t(group)] = value;
    CSystemFlag* sys = app->GetSystemFlag();
    bool sound = true;
    switch (group) {
    case 0:
        sys->SetWord(CSystemFlag::kDisplayWord, value);
        // Only noted here. Choose runs in the middle of drawing, so OnDraw applies the display
        // mode after the last blit of the frame.
        display_changed_ = true;
        break;
    case 1:
        // Needs no ApplyConfig: CSceneTalk reads this word again whenever it draws its button bar.
        sys->SetWord(CSystemFlag::kMessageSpeedWord, value);
        break;
    case 2:
        sys->SetWord(CSystemFlag::kMusicWord, value == 0 ? 1 : 0);
        ApplyConfig();
        // Started after ApplyConfig, so the music word is already applied when the loop is
        // requested.
        if (value == 0) app->GetBGMLoader()->PlayLoop(kMusic);
        break;
    default:
        sys->SetWord(CSystemFlag::kSoundEffectWord, value == 0 ? 1 : 0);
        ApplyConfig();
        // Turning the effects off is silent.
        sound = value == 0;
        break;
    }
    if (sound) {
        app->GetSystemSELoader()->RequestPlayIfIdle(kChangeSound);
        app->GetSystemSELoader()->FlushRequests();
    }
}

void CSceneSysConfig::DrawOptions(CPlaneBase* plane) {
    CApp* app = GetApp();
    for (int g = 0; g < kGroups; ++g) {
        if (CDIB32* shadow = settei_->GetPlane(43)) plane->BltNatural(shadow, 32, GroupRow(g) + 8);
        if (CDIB32* label = settei_->GetPlane(kGroupLabels[g])) plane->BltNatural(label, 24, GroupRow(g));
    }
    CDIB32* shadow = settei_->GetPlane(44);
    for (int i = 0; i < kOptions; ++i) {
        const Option& o = kOptionTable[i];
        system_parts::OffsetButton& b = options_[size_t(i)];
        if (shadow) plane->BltNatural(shadow, o.x + 8, o.y + 8);
        // The later Look calls override the earlier ones: idle, then under the pointer, then
        // chosen. The chosen option thus keeps its look even while the pointer is on it. All this
        // has to come before Poll, which draws the button.
        b.Look(1, 0);
        if (!busy_ && b.UnderPointer(app)) {
            b.Look(0, 0);
            hovered_ = o.group;
        }
        if (values_[size_t(o.group)] == o.value) b.Look(2, 8);
        const bool clicked = b.Poll(plane);
        if (clicked && values_[size_t(o.group)] != o.value) {
            Choose(o.group, o.value);
            b.Look(2, 8);
        }
    }
}

void CSceneSysConfig::DrawActions(CPlaneBase* plane) {
    CApp* app = GetApp();
    CDIB32* shadow = settei_->GetPlane(43);
    for (int k = 0; k < kActions; ++k) {
        system_parts::OffsetButton& b = actions_[size_t(k)];
        const int x = b.X(), y = b.Y();
        if (shadow) plane->BltNatural(shadow, x + 8, y + 8);
        if (!IsActionEnabled(k)) {
            // Shown dimmed, neither lit nor clickable.
            if (CDIB32* p = settei_->GetPlane(kActionPictures[k] + 1)) plane->BltNaturalFade(p, x, y, kDisabledFade);
            continue;
        }
        // While busy_ the looks are left alone, so the pressed button keeps the look it got on the
        // click until close_ ends. Hovering is off as well, which empties the help line.
        if (!busy_) {
            b.Look(1, 0);
            if (b.UnderPointer(app)) {
                hovered_ = 4 + k;
                b.Look(0, 0);
            }
        }
        const bool clicked = b.Poll(plane);
        // Only the first click counts; a second action cannot replace pressed_ during the wait.
        if (busy_ || !clicked) continue;
        if (app) {
            app->GetSystemSELoader()->RequestPlay(kActionSound);
            app->GetSystemSELoader()->FlushRequests();
        }
        busy_ = true;
        pressed_ = k;
        close_.Reset();
        b.Look(2, 8);
    }
}

void CSceneSysConfig::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText(hovered_);
    // The text is rendered only when it changes, not on each frame.
    if (text != help_text_) {
        help_text_ = text;
        if (!text.empty()) {
            help_.GetFont()->SetSize(kHelpSize);
            help_.GetFont()->SetText(text);
            help_.UpdateTextAA();
        }
    }
    if (help_text_.empty()) return;
    if (CDIB32* bar = common_->GetPlane(45)) plane->BltNatural(bar, 0, 0);
    plane->BltNaturalPos(&help_, 320, 16, 0, 256);
}

// Undoes what OnInit set up: the display menu is enabled again and the saved music returns. A
// negative number means that nothing is to be played, so this screen's music is just stopped.
void CSceneSysConfig::Finish() {
    CApp* app = GetApp();
    left_ = true;
    if (app) {
        app->EnableDisplayMenu();
        const int music = app->GetSystemFlag()->GetWord(CSystemFlag::kSettingsMusicWord);
        if (music < 0) {
            app->GetBGMLoader()->Stop();
        } else {
            app->GetBGMLoader()->PlayLoop(music);
        }
    }
    ReturnScene();
}

int CSceneSysConfig::OnDraw(CPlaneBase* plane) {
    // After Finish the scene draws and polls nothing, so it cannot return twice.
    if (left_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* deco = koumoku_->GetPlane(13)) plane->BltNatural(deco, 360, 368);
    // Cleared before the buttons are drawn, since they set it only while the pointer is on them.
    // The help line comes after both for the same reason.
    hovered_ = -1;
    DrawOptions(plane);
    DrawActions(plane);
    DrawHelpLine(plane);
    if (display_changed_) {
        display_changed_ = false;
        ApplyConfig();
    }
    if (!busy_) return 0;
    close_.Inc();
    if (!close_.IsEnd()) return 0;
    if (pressed_ == 4) {
        Finish();
        return 0;
    }
    const int scene = kActionScenes[pressed_ >= 0 && pressed_ < 4 ? pressed_ : 0];
    actions_[size_t(pressed_ >= 0 && pressed_ < 4 ? pressed_ : 0)].Look(1, 0);
    // Reset before the call, so the screen takes actions again when it is next drawn.
    pressed_ = -1;
    busy_ = false;
    GetSceneControl()->CallSceneFast(scene);
    return 0;
}
