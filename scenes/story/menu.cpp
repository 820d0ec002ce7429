/*
 * Runs a one-page button menu as a scene: it takes the page and the back permission from the
 * parameter words and leaves the result there when it returns. OnInit loads pictures and hands
 * over to SetPage, which copies the page's table entry and has CreateButtons build the buttons.
 * OnDraw then repeats background, buttons and help line, and afterwards decides whether to return.
 * state_ is the shared phase: 1 sliding in, 0 waiting for input, 2 sliding out after a choice. A
 * choice returns after the slide, the background and a short delay have finished; a back waits for
 * the background alone.
 */
#include "scenes/story/menu.h"

#include "frame/rand.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/game_flag.h"
#include "game/game_flag_base.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "platform/clock.h"

namespace {

// An item count of 0 marks a page number as unused, and GetPageInfo answers null for it.
constexpr int kNever = 0;

// Indexed by page number, so the order of entries must follow the MENUPAGE values. For example,
// entry 6 shows caption picture 7 and two buttons from layout base 14 with pictures 28 and 25,
// keeps the current music and permits back.
const CSceneMenu::Page kPages[MENUPAGE_COUNT] = {
    {1, 2, 6, {91, 94, 109, 10, 13, 16}, 4, false},
    {2, 14, 2, {31, 34}, 4, true},
    {4, 2, 6, {37, 40, 43, 46, 64, 124}, 5, false},
    {5, 14, 2, {58, 61}, -1, true},
    {3, 14, 4, {130, 133, 127, 76}, -1, true},
    {6, 14, 4, {55, 52, 19, 22}, -1, true},
    {7, 14, 2, {28, 25}, -1, true},
    {8, 14, 2, {73, 70}, -1, true},
    {9, 2, 4, {82, 79, 85, 88}, 5, true},
    {1, 14, 2, {1, 4}, -1, true},
    {32, 2, 6, {67, 40, 43, 46, 103, 124}, 6, false},
    {30, 14, 2, {100, 97}, -1, true},
    {0, 0, kNever, {}, -1, false},
    {34, 14, 2, {76, 103}, -1, true},
};

// (x, y) pairs read at layout base + 2 x item: the 3 x 2 grid from 2, the 2 x 2 grid from 14.
constexpr int kPositions[22] = {0,   0,   16,  160, 224, 160, 432, 160, 16,  336, 224,
                                336, 432, 336, 96,  168, 352, 168, 96,  344, 352, 344};

// Indexed by the numbers in kItemHelp and the kHelp constants, so a new line belongs at the end or
// those numbers shift. Literals are split after some bytes because a hex escape takes in every hex
// digit that follows: "\x81B" would be read as one oversized character, not as 0x81 and B.
const char* const kHelp[] = {
    "\x83\x81\x83j\x83\x85\x81[\x8D\x80\x96\xDA\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // メニュー項目を選択して下さい。
    "\x83V\x83i\x83\x8A\x83I\x82\xF0\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // シナリオを楽しめる。
    "\x90\x9D\x8Em\x88\xE7\x90\xAC\x82\xF0\x83\x81\x83""C\x83\x93\x82\xC6\x82\xB5\x82\xBD\x83\x82\x81[\x83h\x81""B",  // 雀士育成をメインとしたモード。
    "\x8E\x9F\x89\xF1\x8D\xEC\x8E\x91\x97\xBF\x81""B",  // 次回作資料。
    "\x89\xB9\x8Ay\x81""E\x82""b\x82""f\x81""E\x89\xF1\x91z\x82\xCC\x8A\xD3\x8F\xDC\x82\xAA\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // 音楽・ＣＧ・回想の鑑賞が楽しめる。
    "\x83Q\x81[\x83\x80\x83V\x83X\x83""e\x83\x80\x82\xCC\x8F\xDA\x8D\xD7\x82\xF0\x95\xCF\x8DX\x82\xB7\x82\xE9\x81""B",  // ゲームシステムの詳細を変更する。
    "\x83Q\x81[\x83\x80\x82\xF0\x8FI\x97\xB9\x82\xB7\x82\xE9\x81""B",  // ゲームを終了する。
    "\x83Q\x81[\x83\x80\x92\x86\x82\xC5\x95\x5C\x8E\xA6\x82\xB3\x82\xEA\x82\xBD\x83""C\x83x\x83\x93\x83g\x82""b\x82""f\x81""E\x89\xF1\x91z\x8A\xD3\x8F\xDC\x82\xAA\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // ゲーム中で表示されたイベントＣＧ・回想鑑賞が楽しめる。
    "\x83Q\x81[\x83\x80\x92\x86\x82\xC9\x8Eg\x97p\x82\xB3\x82\xEA\x82\xE9\x89\xB9\x8Ay\x82\xCC\x8A\xD3\x8F\xDC\x82\xAA\x82\xC5\x82\xAB\x82\xE9\x81""B",  // ゲーム中に使用される音楽の鑑賞ができる。
    "\x95\x94\x93\xE0\x8C\x88\x92\xE8\x90\xED\x82\xF0\x8Ds\x82\xA4\x81""B",  // 部内決定戦を行う。
    "\x90\x9D\x8Em\x82\xCC\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA4\x81""B",  // 雀士の指導を行う。
    "\x8E\xA9\x97R\x82\xC9\x90\x9D\x8Em\x82\xF0\x91g\x82\xDD\x8D\x87\x82\xED\x82\xB9\x82\xC4\x91\xCE\x8B\xC7\x82\xAA\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // 自由に雀士を組み合わせて対局が楽しめる。
    "\x83v\x83\x8C\x83""C\x83\x84\x81[\x82\xCC\x91\xCE\x8B\xC7\x83""f\x81[\x83^\x82\xCC\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // プレイヤーの対局データの確認できる。
    "\x83\x8D\x81[\x83h\x81""A\x83Z\x81[\x83u\x82\xAA\x8Ds\x82\xA6\x82\xE9\x81""B",  // ロード、セーブが行える。
    "\x83\x81\x83""C\x83\x93\x83\x81\x83j\x83\x85\x81[\x82\xD6\x96\xDF\x82\xE9",  // メインメニューへ戻る
    "\x83V\x83\x93\x83O\x83\x8B\x90\xED\x82\xCC\x8C\xC2\x90l\x83""f\x81[\x83^",  // シングル戦の個人データ
    "\x83y\x83""A\x90\xED\x82\xCC\x8C\xC2\x90l\x83""f\x81[\x83^",  // ペア戦の個人データ
    "\x88\xE7\x90\xAC\x83L\x83\x83\x83\x89\x83""f\x81[\x83^",  // 育成キャラデータ
    "\x88\xE7\x90\xAC\x83L\x83\x83\x83\x89\x83X\x83""e\x81[\x83^\x83X",  // 育成キャラステータス
    "\x82P\x91\xCE\x82P\x82\xCC\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA4\x81""B",  // １対１の指導を行う。
    "\x83y\x83""A\x91\xCE\x8B\xC7\x97p\x82\xCC\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA4\x81""B",  // ペア対局用の指導を行う。
    "\x83y\x83""A\x82\xC5\x91\xCE\x8B\xC7\x82\xB5\x90M\x97\x8A\x93x\x82\xF0\x8F\xE3\x82\xB0\x82\xE9\x81""B",  // ペアで対局し信頼度を上げる。
    "\x91\xCE\x8B\xC7\x82\xB5\x91\xC5\x82\xBF\x8B\xD8\x82\xF0\x8Aw\x8FK\x82\xB3\x82\xB9\x82\xE9\x81""B",  // 対局し打ち筋を学習させる。
    "\x82S\x91\xF0\x83N\x83""C\x83Y\x8C`\x8E\xAE\x82\xCC\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA2\x92m\x8E\xAF\x82\xF0\x8D\x82\x82\xDF\x82\xE9\x81""B",  // ４択クイズ形式の指導を行い知識を高める。
    "\x83""C\x83J\x83T\x83}\x82\xC8\x82\xB5\x82\xCC\x91\xCE\x8B\xC7\x82\xF0\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // イカサマなしの対局を楽しめる。
    "\x83R\x83\x93\x83r\x91\xC5\x82\xBF\x83""C\x83J\x83T\x83}\x91\xCE\x8B\xC7\x82\xAA\x8Ay\x82\xB5\x82\xDF\x82\xE9\x81""B",  // コンビ打ちイカサマ対局が楽しめる。
    "\x83V\x83\x93\x83O\x83\x8B\x91\xCE\x8B\xC7\x82\xCC\x91\xE5\x89\xEF\x82\xC9\x8Fo\x8F\xEA\x82\xB7\x82\xE9\x81""B",  // シングル対局の大会に出場する。
    "\x83y\x83""A\x91\xCE\x8B\xC7\x82\xCC\x91\xE5\x89\xEF\x82\xC9\x8Fo\x8F\xEA\x82\xB7\x82\xE9\x81""B",  // ペア対局の大会に出場する。
    "\x83V\x83\x93\x83O\x83\x8B\x90\xED\x82\xCC\x95\x94\x8A\x88\x93\xE0\x8F\x87\x88\xCA\x82\xF0\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // シングル戦の部活内順位を確認できる。
    "\x83y\x83""A\x90\xED\x82\xCC\x95\x94\x8A\x88\x93\xE0\x8F\x87\x88\xCA\x82\xF0\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // ペア戦の部活内順位を確認できる。
    "\x95\x94\x93\xE0\x8F\x87\x88\xCA\x8C\x88\x92\xE8\x90\xED\x82\xCC\x93\xFA\x92\xF6\x82\xF0\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // 部内順位決定戦の日程を確認できる。
    "\x8AJ\x81@\x8En",  // 開　始
    "\x83v\x83\x8D\x83\x8D\x81[\x83O\x82\xA9\x82\xE7\x83Q\x81[\x83\x80\x82\xF0\x8En\x82\xDF\x82\xE9\x81""B",  // プロローグからゲームを始める。
    "\x83Z\x81[\x83u\x83""f\x81[\x83^\x82\xA9\x82\xE7\x83Q\x81[\x83\x80\x82\xF0\x8D\xC4\x8AJ\x82\xB7\x82\xE9\x81""B",  // セーブデータからゲームを再開する。
    "\x82X\x82\xC2\x82\xCC\x91\xE5\x89\xEF\x90\xA7\x94""e\x82\xF0\x96\xDA\x8Ew\x82\xB7\x81""B",  // ９つの大会制覇を目指す。
    "\x83\x8A\x83v\x83\x8C\x83""C",  // リプレイ
    "\x91\x81\x82\xAD\x83""A\x83K\x83\x8B\x82\xB1\x82\xC6\x82\xF0\x8F""d\x8E\x8B\x82\xB5\x82\xBD\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA4\x81""B",  // 早くアガルことを重視した指導を行う。
    "\x8D\x82\x82\xA2\x96\xF0\x82\xF0\x83""A\x83K\x83\x8B\x82\xB1\x82\xC6\x82\xF0\x8F""d\x8E\x8B\x82\xB5\x82\xBD\x8Ew\x93\xB1\x82\xF0\x8Ds\x82\xA4\x81""B",  // 高い役をアガルことを重視した指導を行う。
};

enum {
    kHelpDefault = 0,
    // These two replace each other at run time for item 2 of the coaching page; see GetHelpText.
    kHelpPairMatch = 21,
    kHelpSingleMatch = 22,
};

// Help line of each item (index into kHelp; -1 a page without items there).
constexpr int kItemHelp[MENUPAGE_COUNT][CSceneMenu::kMaxItems] = {
    {1, 2, 3, 4, 5, 6},          {7, 8, -1, -1, -1, -1},     {9, 10, 11, 12, 13, 14},
    {0, 0, -1, -1, -1, -1},      {15, 16, 17, 18, -1, -1},   {19, 20, kHelpSingleMatch, 23, -1, -1},
    {24, 25, -1, -1, -1, -1},    {26, 27, -1, -1, -1, -1},   {28, 29, 30, 31, -1, -1},
    {32, 33, -1, -1, -1, -1},    {34, 10, 11, 12, 35, 14},   {36, 37, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1},    {0, 0, -1, -1, -1, -1},
};

// Buttons enter from x 750 and leave to y 650, both far beyond the largest coordinates in
// kPositions, 432 and 344.
constexpr int kSlideInX = 750;
constexpr int kSlideSteps = 20;
constexpr int kSlideOutY = 650;
constexpr int kStoryEffect = 54;
constexpr int kHelpSize = 20;

bool AtEnd(const CLinearCounter& c) { return c.current == c.end; }
// A button without a transiter counts as arrived, so it cannot hold up the end of a slide.
// Otherwise x, y and fade must all be at their end values.
bool Reached(CPlaneTransiter* t) {
    return !t || (AtEnd(*t->GetCounterX()) && AtEnd(*t->GetCounterY()) && AtEnd(*t->GetCounterFade()));
}

}  // namespace

// Callers use the null answer as the test for a valid page, so the range check has to come before
// kPages is indexed.
const CSceneMenu::Page* CSceneMenu::GetPageInfo(int page) {
    if (page < 0 || page >= MENUPAGE_COUNT || kPages[page].items == 0) return nullptr;
    return &kPages[page];
}

// Layout 2 with item 4 gives index 10, so (224, 336). An index outside the table gives (0, 0):
// layout 14 has room for items 0 to 3, and item 4 would start at 22.
void CSceneMenu::GetItemXY(int layout, int item, int& x, int& y) {
    const int i = layout + 2 * item;
    x = i >= 0 && i + 1 < 22 ? kPositions[i] : 0;
    y = i >= 0 && i + 1 < 22 ? kPositions[i + 1] : 0;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. IsItemEnabled needs just one of these numbers to be seen.
const std::vector<int>& CSceneMenu::GetStorySeenScenarios() {
    static const std::vector<int> list = {43, 44, 76, 77, 113, 114, 150, 151, 196, 197, 231, 232, 265, 266, 300, 301};
    return list;
}

CSceneMenu::CSceneMenu() = default;
CSceneMenu::~CSceneMenu() = default;

// Resets every per-visit flag before the page is built. Without parameter words the page becomes
// -1, which makes the first OnDraw return at once.
void CSceneMenu::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    menu_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    caption_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    common_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    const int sets[3] = {kMenuSet, kCaptionSet, kCommonSet};
    CPlaneLoader* loaders[3] = {menu_pictures_.Get(), caption_pictures_.Get(), common_pictures_.Get()};
    for (int i = 0; i < 3; ++i) {
        loaders[i]->Set(CApp::GetConfigPath(sets[i]));
        loaders[i]->SetColorKey(0, 255, 0);
    }

    int32_t* words = GetSceneParam();
    page_ = words ? words[MENU_PARAM_PAGE] : -1;
    // The permission must be read before the back result is cleared below: CScenePasswd passes the
    // permission in word 1 and looks for the cancel in that same word.
    back_allowed_ = words && words[MENU_PARAM_BACK_ALLOWED] == 1;
    if (words) words[PARAM_BACK] = -1;
    delay_.Set(0, 1, 1);
    delay_.Reset();
    choice_done_ = bg_busy_ = leaving_back_ = return_requested_ = transition_requested_ = returned_ = false;
    transition_effect_ = 0;
    hovered_ = chosen_ = pair_choice_ = -1;

    if (app) {
        app->GetSystemSELoader()->ReleaseAll(0x7FFFFFFF);
        app->GetSELoader()->ReleaseAll(0x7FFFFFFF);
        bg_ = app->GetBGChanger();
        if (bg_) {
            bg_->stop_request = 0;
            // The background index is carried from one menu visit to the next through the system
            // flag; OnDraw stores it again before returning.
            bg_->index = app->GetSystemFlag()->menu_background;
            bg_->wave_counter.Set(0, 128, 100);
        }
        app->GetSystemFlag()->skip = 0;
    }
    // Needs page_, back_allowed_ and bg_ in place, since it looks up the page, may withdraw the
    // permission and sets the background's static mode.
    SetPage();
    state_ = 1;
    animating_ = true;
}

// Copies the page's layout, item count and caption into the members that drawing and hit testing
// use. pair_choice_ is left alone here; OnInit resets it.
void CSceneMenu::SetPage() {
    const Page* p = GetPageInfo(page_);
    if (bg_) bg_->SetStatic(page_ == MENUPAGE_COACHSTYLE ? 1 : 0);
    if (!p) {
        // With no items CreateButtons makes an empty set, so nothing is indexed before OnDraw
        // leaves the scene.
        items_ = 0;
    } else {
        CApp* app = GetApp();
        if (app && p->music >= 0) app->GetBGMLoader()->PlayLoop(p->music);
        items_ = p->items;
        layout_ = p->layout;
        caption_ = p->caption;
        // The page can veto the caller's permission but cannot grant it: back works where both the
        // table and word 1 allow it.
        if (!p->back) back_allowed_ = false;
    }
    CreateButtons();
    choice_done_ = false;
    chosen_ = -1;
}

// Rebuilds the buttons for items_ and layout_, so SetPage must have set both. Old buttons are
// destroyed before the listeners they were given.
void CSceneMenu::CreateButtons() {
    buttons_.reset(items_ > 0 ? new CGUIButton[size_t(items_)] : nullptr);
    listeners_.clear();
    const Page* p = GetPageInfo(page_);
    CApp* app = GetApp();
    for (int i = 0; i < items_; ++i) {
        int x = 0, y = 0;
        GetItemXY(layout_, i, x, y);
        CGUIButton& b = buttons_[i];
        if (app) b.SetMouse(app->GetMouseShared());
        smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
        l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(menu_pictures_.Get(), false), p ? p->pictures[i] : 0);
        l->SetType(CGUINormalButtonListener::kTransiter2);
        l->SetImageOffset(1);
        smart_ptr<CPlaneTransiter> t(new CPlaneTransiter);
        // X runs from 750 to the item's place in 20 steps, while y and fade start and end on the
        // same value. The item therefore comes in along its own row without changing brightness.
        t->GetCounterX()->Set(kSlideInX, x, kSlideSteps);
        t->GetCounterY()->Set(y, y, kSlideSteps);
        t->GetCounterFade()->Set(256, 256, kSlideSteps);
        l->SetPlaneTransiter(t);
        b.SetXY(x, y);
        b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
        // Keeps the listener under its concrete type, at the same index as its button, because
        // DrawButtons and StartLeave call methods on it directly.
        listeners_.push_back(l);
    }
}

// Draws one frame and then settles at most one way of leaving. The order matters: DrawBackground
// refreshes bg_busy_ and DrawButtons may set choice_done_, and the checks after them rely on this
// frame's values.
int CSceneMenu::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    int32_t* words = GetSceneParam();
    if (!GetPageInfo(page_)) {
        // A page number no caller passes: leave as by back.
        if (words) {
            words[MENU_PARAM_CHOICE] = -1;
            words[PARAM_BACK] = PARAM_CANCEL;
        }
        returned_ = true;
        ReturnScene();
        return 0;
    }
    // The buttons take the mouse buttons they are under; the right press is read first.
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    const bool right = mouse && mouse->IsPushRButton();
    DrawBackground(plane);
    DrawButtons(plane);
    DrawHelpLine(plane);

    // A back already under way blocks this branch, so a button clicked while the background is
    // still stopping cannot turn the back into a choice.
    if (choice_done_ && !bg_busy_ && !leaving_back_) {
        delay_.IncLoop();
        if (delay_.IsEnd()) {
            if (app && bg_) app->GetSystemFlag()->menu_background = bg_->index;
            // Must run before the transition test, because it decides whether a transition is
            // wanted and which effect it uses.
            SelectItem(page_, chosen_);
            if (transition_requested_ && app) {
                // The screen is saved after everything has been drawn, so the transition starts
                // from the finished last frame of the menu.
                app->GetTransiter()->BackupScreen(plane, 1);
                app->GetTransiter()->BeginTransition(transition_effect_, 16, 0, 256);
            }
            returned_ = true;
            ReturnScene();
            return 0;
        }
    }

    // Back is accepted during the slide-in as well as when idle, but not once a clicked item has
    // started the slide-out. A right press can be seen only through app, so app is not null here.
    if (right && back_allowed_ && !leaving_back_ && !choice_done_ && state_ != 2) {
        app->ResetInput();
        leaving_back_ = true;
        if (bg_) {
            bg_->wave_counter.Set(0, 128, 128);
            bg_->RequestStop();
        }
        // DrawBackground has already run this frame, so the busy flag is worked out again here. A
        // still or absent background gives false, and the scene then returns in this same frame.
        bg_busy_ = bg_ && !bg_->still && bg_->RequestStop();
    }
    if (leaving_back_ && !bg_busy_) {
        if (words) {
            // The choice word is cleared first and the cancel written second, so a caller finds no
            // item number left over from an earlier menu.
            words[MENU_PARAM_CHOICE] = -1;
            words[PARAM_BACK] = PARAM_CANCEL;
        }
        if (app && bg_) app->GetSystemFlag()->menu_background = bg_->index;
        returned_ = true;
        ReturnScene();
    }
    return 0;
}

// Also answers whether the scene must wait for the background. RequestStop is polled only when
// stop_request is already set; the order of the tests keeps an idle menu from asking the
// background to stop.
void CSceneMenu::DrawBackground(CPlaneBase* plane) {
    if (!bg_) {
        bg_busy_ = false;
        return;
    }
    bg_->OnDraw(plane);
    // A still background runs no wave (its tiles keep whatever state they had).
    bg_busy_ = !bg_->still && bg_->stop_request != 0 && bg_->RequestStop();
}

// Hit testing is done in the button's own coordinates: with the pointer at (230, 170) and the
// button at (224, 160), the listener is asked about (6, 10).
bool CSceneMenu::ItemUnderPointer(int item) {
    CApp* app = GetApp();
    if (!app || item < 0 || item >= items_) return false;
    int mx = 0, my = 0, x = 0, y = 0;
    app->GetMouse()->GetXY(mx, my);
    buttons_[item].GetXY(&x, &y);
    smart_ptr<CGUIButtonEventListener> l = buttons_[item].GetListener();
    return l.Get() && l->IsButton(mx - x, my - y);
}

// Handles look, clicks and slides in one pass. The left press is read before the buttons are
// drawn, as they and ResetInput may use it up before the slide code needs it.
void CSceneMenu::DrawButtons(CPlaneBase* plane) {
    CApp* app = GetApp();
    const bool pressed = app && app->GetMouse()->IsPushLButton();
    if (CDIB32* caption = caption_pictures_->GetPlane(caption_)) plane->BltNatural(caption, 8, 16);
    CDIB32* shadow = menu_pictures_->GetPlane(0);
    // Hover is worked out anew on each idle frame, so it falls back to -1 when the pointer leaves
    // the buttons or rests on a disabled one.
    if (state_ == 0) hovered_ = -1;
    for (int i = 0; i < items_; ++i) {
        CGUIButton& b = buttons_[i];
        CGUINormalButtonListener* l = listeners_[size_t(i)].Get();
        // No item is enabled during a slide, so clicks on moving buttons are ignored further down.
        const bool enabled = state_ == 0 && IsItemEnabled(i);
        if (state_ == 0) {
            // Image offset 1 is the resting look, 0 the hovered and 2 the pressed one. The pressed
            // look also moves the button by (8, 8), onto the spot where its shadow is drawn.
            l->SetImageOffset(1);
            b.SetOffset(0, 0);
            if (enabled && ItemUnderPointer(i)) {
                l->SetImageOffset(0);
                hovered_ = i;
            }
            // Comes after the hover test so that the picked entry keeps its pressed look even
            // under the pointer.
            if (page_ == MENUPAGE_COACHING && i == pair_choice_) {
                l->SetImageOffset(2);
                b.SetOffset(8, 8);
            }
        }
        int x = 0, y = 0;
        b.GetXY(&x, &y);
        if (shadow) plane->BltNatural(shadow, x + 8, y + 8);
        b.OnDraw(plane);
        if (!enabled || !l->IsLClick()) continue;
        if (app) app->ResetInput();
        // On the coaching page the first two items work as a pair of radio buttons: a click
        // records the pick and the menu stays open. Clicking the one already picked makes no
        // sound.
        if (page_ == MENUPAGE_COACHING && (i == 0 || i == 1)) {
            if (pair_choice_ != i && app) app->GetSystemSELoader()->RequestPlay(se::kSelect);
            pair_choice_ = i;
            // Drawn pressed from the next frame.
            for (int k = 0; k < 2; ++k) {
                listeners_[size_t(k)]->SetImageOffset(k == i ? 2 : 1);
                buttons_[k].SetOffset(k == i ? 8 : 0, k == i ? 8 : 0);
            }
            continue;
        }
        // chosen_ must be set before StartLeave, which leaves that button standing while the
        // others drop away.
        chosen_ = i;
        l->SetImageOffset(2);
        b.SetOffset(8, 8);
        state_ = 2;
        StartLeave();
        if (app) app->GetSystemSELoader()->RequestPlay(se::kDecide);
        break;
    }
    // Advances all slides by one step per frame; a left press jumps them to their ends. The phase
    // changes only when every button has arrived, which matters on the way out because the buttons
    // take different numbers of steps.
    if (state_ == 1 || state_ == 2) {
        bool all = true;
        for (int i = 0; i < items_; ++i) {
            CPlaneTransiter* t = buttons_[i].GetPlaneTransiter();
            if (!t) continue;
            t->StepForward();
            if (pressed) t->Finish();
            if (!Reached(t)) all = false;
        }
        // A press that finished the slide is no click on a button.
        if (pressed)
            for (int i = 0; i < items_; ++i) buttons_[i].Reset();
        if (all) {
            if (state_ == 2) {
                // state_ stays at 2 from here on, so no button reacts and the help line stays
                // hidden while OnDraw waits for the background and the delay.
                choice_done_ = true;
            } else {
                state_ = 0;
            }
            animating_ = false;
        }
    }
}

// Shown only while idle. The text image is rendered again only when the line differs from the last
// one, which spares the text drawing on frames where the pointer has not changed item.
void CSceneMenu::DrawHelpLine(CPlaneBase* plane) {
    if (state_ != 0) return;
    const std::string text = GetHelpText(hovered_);
    if (text != help_text_) {
        help_text_ = text;
        help_.GetFont()->SetSize(kHelpSize);
        help_.GetFont()->SetText(text);
        help_.UpdateTextAA();
    }
    if (CDIB32* bar = common_pictures_->GetPlane(45)) plane->BltNatural(bar, 0, 292);
    plane->BltNaturalPos(&help_, 320, 308, 0, 256);
}

// Gives each button that was not picked a new path straight down, fading from 256 to 128, and asks
// the background to stop. On the coaching page the picked partner of the choice also stays.
void CSceneMenu::StartLeave() {
    CRand rand;
    rand.SetSeed(GetApp() ? GetApp()->NewSeed() : platform::TickMs());
    for (int i = 0; i < items_; ++i) {
        if (i == chosen_ || (page_ == MENUPAGE_COACHING && i == pair_choice_)) continue;
        int x = 0, y = 0;
        GetItemXY(layout_, i, x, y);
        // Each button draws its own length, so they fall unevenly: a random value of 47 leaves 7
        // and gives 37 steps.
        const int n = 30 + int(rand.GetRand() % 10);
        smart_ptr<CPlaneTransiter> t(new CPlaneTransiter);
        t->GetCounterX()->Set(x, x, n);
        t->GetCounterY()->Set(y, kSlideOutY, n);
        t->GetCounterFade()->Set(256, 128, n);
        listeners_[size_t(i)]->SetPlaneTransiter(t);
    }
    if (bg_) {
        bg_->wave_counter.Set(0, 128, 128);
        bg_->RequestStop();
    }
}

// Translates an item into the form the page's caller expects: a state number, a choice, a pair
// value or a mix. An item without a meaning on its page writes nothing, as with items 0 and 1 of
// the coaching page.
void CSceneMenu::SelectItem(int page, int item) {
    int32_t* w = GetSceneParam();
    if (!w) return;
    return_requested_ = true;
    auto set = [&](int word, int value) { w[word] = value; };
    switch (page) {
    case MENUPAGE_TOP:
        if (item < 0 || item > 5) return;
        set(PARAM_STATE, item);
        // The first item of the top page is the one choice that leaves through a screen
        // transition.
        if (item == 0) {
            transition_requested_ = true;
            transition_effect_ = kStoryEffect;
        }
        break;
    case MENUPAGE_STORYDAY:
    case MENUPAGE_FREEPLAY:
        // States are numbered from 1 here, so item 0 writes 1 and item 5 writes 6, unlike the top
        // page, which writes the item itself.
        if (item >= 0 && item <= 5) set(PARAM_STATE, item + 1);
        break;
    case MENUPAGE_COACHING:
        // Two values go back together: item 3 after picking entry 0 gives choice 1 and pair 0.
        if (item == 2 || item == 3) {
            set(MENU_PARAM_CHOICE, item - 2);
            set(MENU_PARAM_PAIR, pair_choice_);
        }
        break;
    case MENUPAGE_FREEMATCH:
        if (item == 0 || item == 1) set(MENU_PARAM_PAIR, item);
        break;
    case MENUPAGE_SCENARIO:
        if (item == 0 || item == 1) set(MENU_PARAM_CHOICE, item + 1);
        break;
    case MENUPAGE_EXPORT:
        if (item == 0 || item == 1) set(PARAM_STATE, item);
        break;
    case MENUPAGE_GALLERY:
    case MENUPAGE_SAVELOAD:
    case MENUPAGE_DATA:
    case MENUPAGE_TOURKIND:
    case MENUPAGE_RANKING:
    case MENUPAGE_COACHSTYLE: {
        const Page* p = GetPageInfo(page);
        // These pages return the plain item index, checked against the page's own item count.
        if (p && item >= 0 && item < p->items) set(MENU_PARAM_CHOICE, item);
        break;
    }
    default: break;
    }
}

// Decides hover, clicks and help text alike. Without a current save the round counts as 0, which
// keeps the round-dependent items closed unless free play opens them.
bool CSceneMenu::IsItemEnabled(int item) {
    if (item < 0 || item >= items_) return false;
    CApp* app = GetApp();
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    CGameFlagBase* save = app ? app->GetCurrentFlag() : nullptr;
    const bool free_play = sys && sys->GetGameMode() == CSystemFlag::kFreePlayMode;
    const int round = save ? save->GetWord(CGameFlag::kRoundWord) : 0;
    switch (page_) {
    case MENUPAGE_TOP:
        // One seen scenario from the list opens all three items; without a system flag they stay
        // closed.
        if (item >= 1 && item <= 3) {
            if (!sys) return false;
            for (int n : GetStorySeenScenarios())
                if (sys->IsScenarioSeen(n)) return true;
            return false;
        }
        return true;
    case MENUPAGE_STORYDAY:
        if (item == 1 && save) {
            bool first_seven = true;
            for (int p = 1; p <= 7; ++p)
                if (save->GetWord(CGameFlag::ClubStandingWord(round, p)) == 0) first_seven = false;
            // Closed in just one case: standings 1 to 7 are all nonzero and the eighth is still 0.
            // With a zero among the first seven, or with all eight filled, the item is open.
            return !(first_seven && save->GetWord(CGameFlag::ClubStandingWord(round, 8)) == 0);
        }
        return true;
    case MENUPAGE_COACHING:
        // Round 3 is still closed and round 4 is the first open one. Items 2 and 3 depend on the
        // pick instead: item 2 needs either entry, item 3 needs entry 0.
        if (item == 1) return free_play || round > 3;
        if (item == 2) return pair_choice_ != -1;
        if (item == 3) return pair_choice_ == 0;
        return true;
    case MENUPAGE_FREEMATCH:
        return item != 1 || free_play || round > 3;
    case MENUPAGE_RANKING:
        return item != 1 || round > 3;
    default: return true;
    }
}

// The range checks stand before the enabled test and the table lookup, so -1 for no hover is a
// valid argument.
std::string CSceneMenu::GetHelpText(int item) {
    if (item < 0 || item >= items_ || page_ < 0 || page_ >= MENUPAGE_COUNT || !IsItemEnabled(item))
        return kHelp[kHelpDefault];
    int h = kItemHelp[page_][item];
    if (page_ == MENUPAGE_COACHING && item == 2) h = pair_choice_ == 1 ? kHelpPairMatch : kHelpSingleMatch;
    return kHelp[h < 0 ? kHelpDefault : h];
}
