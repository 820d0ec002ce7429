/*
 * Runs a story from its start word to its end: OnInit sets up the save words, event tables and
 * character status, then starts a new game or resumes a slot. From then on DriveStates calls
 * RunState, which picks the handler of the current state. The calendar, the talk events and the
 * resume point all pass through save_, so what a handler writes there is what a later save keeps.
 * SetDate keeps the month and day counters and the save's date words in step.
 */
#include "scenes/story/admin_scn.h"

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_talk.h"
#include "scenes/table/telop.h"

namespace {

// Entry p - 1 is the character at place p of round 0 in the club standings; the first row is
// variant 0, the second variant 1.
constexpr int kCastSize = 8;
constexpr int kCast[2][kCastSize] = {{27, 28, 29, 1, 3, 4, 2, 0}, {33, 34, 35, 23, 26, 24, 25, 0}};
// The pair values of the cast toward each other: row the record's character, column the other.
constexpr int kPairCast[2][5] = {{0, 1, 2, 3, 4}, {0, 23, 24, 25, 26}};
// Both tables are symmetric with a zero diagonal, so a pair starts with the same value from either
// side. In variant 1, for example, row 1 column 4 gives character 23 the value 20 toward 26, and
// row 4 column 1 gives 26 the same toward 23.
constexpr int kPairValues[2][5][5] = {
    {{0, 60, 60, 20, 60}, {60, 0, 40, 30, 40}, {60, 40, 0, 30, 40}, {20, 30, 30, 0, 40}, {60, 40, 40, 40, 0}},
    {{0, 60, 60, 60, 40}, {60, 0, 40, 40, 20}, {60, 40, 0, 20, 30}, {60, 40, 20, 0, 30}, {40, 20, 30, 30, 0}},
};
// The scenarios of the variants' endings: one seen starts a new story with its prologue.
constexpr int kEndings[2][8] = {{43, 44, 76, 77, 113, 114, 150, 151}, {196, 197, 231, 232, 265, 266, 300, 301}};

// The month's last day, 0 off the calendar.
int LastDay(int month) {
    switch (month) {
    case 4: case 6: return 30;
    case 5: case 7: return 31;
    default: return 0;
    }
}

// "このセーブデータは読み込めません。" (a save that cannot be resumed).
const char* const kBadSave =
    "\x82\xB1\x82\xCC\x83Z\x81[\x83u\x83""f\x81[\x83^\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81""B";

}  // namespace

CSceneAdminScn::CSceneAdminScn() = default;

CSceneAdminScn::~CSceneAdminScn() {
    // Only a started story has installed its tables in the app.
    CApp* app = sys_ ? GetApp() : nullptr;
    // The app holds plain pointers to these members, so they are withdrawn before the members go.
    // The comparison leaves alone tables that another scene has installed since.
    if (app && app->GetEventFlag() == &events_) app->SetEventFlag(nullptr);
    if (app && app->GetCurrentFlag() == &save_) app->SetCurrentFlag(nullptr);
    // The child belongs to the base class and would otherwise outlive save_ and events_, which are
    // destroyed first. Ending it here lets its scenes close while those tables still exist.
    child_.reset();
}

int CSceneAdminScn::GetVariant() const { return save_.GetWord(CGameFlag::kVariantWord); }

void CSceneAdminScn::OnInit() {
    CApp* app = GetApp();
    if (!app) return;
    app->ResetInput();
    sys_ = app->GetSystemFlag();
    child_.reset(new CSceneControl(app->GetSceneControl()->GetSceneFactory()));
    const int w = GetSceneParam()[0];
    month_.Set(4, 7, 1);
    day_.Set(1, 31, 1);
    status_ = smart_ptr<CCharaStatusManager>(new CCharaStatusManager);
    status_->SetMode(sys_->GetGameMode());
    status_->SetApp(app);
    status_->SetCharaManager(app->GetCharaManager());
    app->SetCharaStatusManager(status_);
    app->SetCurrentFlag(&save_);
    events_.SetGameFlag(&save_);
    app->SetEventFlag(&events_);
    // The default date is the day before the first coded date, 13 April. A loaded save replaces it
    // further down.
    SetDate(4, 12);
    new_game_ = false;
    entry_ = true;
    state_ = STORY_DAYLOOP;
    step_ = 0;
    int32_t* cw = child_->GetSceneParam();
    if (w == 0) {
        StartNewGame();
    } else if (w >= 2 && w < 2 + CGameFlag::kSlots) {
        save_.SetSlot(w - 2);
        // CheckLoadedSave runs only after a successful load. When either fails the story is left
        // before any of the loaded words are used as a date, state or variant.
        if (save_.LoadSlot() != 0 || !CheckLoadedSave()) {
            LeaveStory(SCENE_ADMINMENU);
            ShowMessageBox("Error", kBadSave);
            return;
        }
        const int variant = save_.GetWord(CGameFlag::kVariantWord);
        // The save's variant replaces the mode the status manager was given above, which came from
        // whatever the system data held before loading.
        sys_->SetWord(CSystemFlag::kGameModeWord, variant);
        status_->SetMode(variant);
        sys_->hero_name = save_.GetHeroName();
        sys_->name_code = save_.GetWord(CGameFlag::kHeroNameCodeWord);
        if (CCharaManager* chara = app->GetCharaManager().Get()) {
            chara->SetNameCode(sys_->name_code);
            chara->SetHeroName(sys_->hero_name);
            chara->UpdateNamePlate();
        }
        save_.SetWord(CGameFlag::kPlayCountWord, save_.GetWord(CGameFlag::kPlayCountWord) + 1);
        // The child's state word and state_ get the same value and the entry flag is cleared, so
        // the next frame sees no change of state and carries on at the saved step instead of
        // running the entry actions.
        cw[PARAM_STATE] = save_.GetWord(CGameFlag::kResumeStateWord);
        step_ = save_.GetWord(CGameFlag::kResumeStepWord);
        state_ = cw[PARAM_STATE];
        entry_ = false;
        SetDate(save_.GetWord(CGameFlag::kMonthWord), save_.GetWord(CGameFlag::kDayWord));
    }
    if (CBGChanger* bg = app->GetBGChanger()) bg->group_list = {sys_->GetGameMode()};
    // Must follow StartNewGame, since GetVariant reads the word it writes. The prologue differs
    // from the state_ set there, so DriveStates treats it as a change of state.
    if (w == 0) cw[PARAM_STATE] = AnyEndingSeen(GetVariant()) ? STORY_PROLOGUE : STORY_DAYLOOP;
}

void CSceneAdminScn::StartNewGame() {
    CApp* app = GetApp();
    new_game_ = true;
    state_ = STORY_DAYLOOP;
    const int variant = sys_->GetGameMode();
    save_.SetWord(CGameFlag::kVariantWord, variant);
    save_.SetHeroName(sys_->GetHeroName());
    save_.SetWord(CGameFlag::kHeroNameCodeWord, sys_->name_code);
    if (CCharaManager* chara = app->GetCharaManager().Get()) {
        chara->SetNameCode(sys_->name_code);
        chara->SetHeroName(save_.GetHeroName());
        chara->UpdateNamePlate();
    }
    save_.SetWord(CGameFlag::kPlayCountWord, 1);
    WriteRoundZero(variant);
}

// Needs status_ to be set up already. Other variants are turned away because the number indexes
// the tables; a character without a status record is skipped.
void CSceneAdminScn::WriteRoundZero(int variant) {
    if (variant != 0 && variant != 1) return;
    for (int p = 1; p <= kCastSize; ++p)
        save_.SetWord(CGameFlag::ClubStandingWord(0, p), kCast[variant][p - 1]);
    for (int r = 0; r < 5; ++r) {
        _tagCharaStatus* record = status_->GetStatus(kPairCast[variant][r], 0);
        if (!record) continue;
        for (int c = 0; c < 5; ++c) record->SetPairValue(kPairCast[variant][c], kPairValues[variant][r][c]);
    }
}

bool CSceneAdminScn::AnyEndingSeen(int variant) const {
    if (!sys_ || (variant != 0 && variant != 1)) return false;
    for (int n : kEndings[variant])
        if (sys_->IsScenarioSeen(n)) return true;
    return false;
}

// Guards every value that OnInit takes over as date, state, step or variant. A save of 31 April
// fails because the month ends at 30, and one of August fails because LastDay gives 0. The step is
// checked for the day loop alone.
bool CSceneAdminScn::CheckLoadedSave() {
    const int month = save_.GetWord(CGameFlag::kMonthWord);
    const int day = save_.GetWord(CGameFlag::kDayWord);
    const int state = save_.GetWord(CGameFlag::kResumeStateWord);
    const int variant = save_.GetWord(CGameFlag::kVariantWord);
    const int step = save_.GetWord(CGameFlag::kResumeStepWord);
    const int last = LastDay(month);
    // The day loop has no action at steps 8-11, 19 and above 22: resumed there it would show
    // nothing for ever.
    const bool day_step = step >= 0 && step <= 22 && !(step >= 8 && step <= 11) && step != 19;
    return last > 0 && day >= 1 && day <= last && state >= STORY_DAYLOOP && state <= STORY_ENDING &&
           (variant == 0 || variant == 1) && (state != STORY_DAYLOOP || day_step);
}

void CSceneAdminScn::LeaveStory(int scene) {
    ended_ = true;
    if (CSceneControl* top = GetSceneControl()) top->JumpScene(scene);
}

int CSceneAdminScn::OnDraw(CPlaneBase* plane) {
    DriveStates(plane, 64);
    if (ended_ || !child_) return 0;
    // Drawn after the child, so the card lies over the talk scene. It needs the message window to
    // be showing, and from 27 July on it is left out.
    if (child_->GetSceneNo() == SCENE_TALK && sys_ && sys_->message_window && !(GetMonth() == 7 && GetDay() >= 27))
        date_card_.Draw(plane, 8, 8);
    return 0;
}

void CSceneAdminScn::RunState(CPlaneBase* plane) {
    switch (state_) {
    case STORY_DAYLOOP: RunDayLoop(); break;
    case STORY_TOURNAMENT: RunTourDay(); break;
    case STORY_COACHING: RunCoaching(); break;
    case STORY_FREEMATCH: RunFreeMatch(); break;
    case STORY_DATA: ShowData(); break;
    case STORY_SAVELOAD: SaveOrLoad(); break;
    case STORY_QUIT: ConfirmQuit(plane); break;
    case STORY_PROLOGUE: RunPrologue(); break;
    case STORY_SPECIALDAY: RunSpecialDay(); break;
    case STORY_FINAL: RunFinalTour(); break;
    case STORY_ENDING: RunEnding(); break;
    default: ShowStoryDayMenu(); break;
    }
}

void CSceneAdminScn::PlayScenario(int n, int a, int b) {
    save_.SetWord(CGameFlag::kScenarioWord, n);
    // Fetched before the card is set, because the call also refreshes the weekday_ passed on the
    // next line. The card takes the week counted from 0.
    const int week = GetWeekOfMonth();
    date_card_.SetDate(GetMonth(), week - 1, weekday_);
    CSceneAdminBase::PlayScenario(n, a, b);
}

// Records the talk twice: in the events of this save, and in the system data, where AnyEndingSeen
// looks when a later story begins. The child's word 0 is copied now, before another child can
// reuse it.
void CSceneAdminScn::MarkScenarioSeen() {
    if (scenario_ < 0) return;
    events_.MarkEventDone(scenario_);
    if (sys_) sys_->SetScenarioSeen(scenario_);
    save_.SetWord(CGameFlag::kTalkResultWord, child_->GetSceneParam()[0]);
}

// The phase goes into save_ first because the event selection works from those words. True means a
// talk was started in the child, so the caller has to wait for it to end.
bool CSceneAdminScn::PlayPhaseEvent(int phase) {
    save_.SetWord(CGameFlag::kPhaseWord, phase);
    if (events_.SelectTodayEvent() <= 0) return false;
    PlayScenario(events_.GetEventNo(), 0, 0);
    return true;
}

void CSceneAdminScn::ShowCaption(int kind, int last) {
    const int week = GetWeekOfMonth();
    int32_t* w = child_->GetSceneParam();
    w[0] = kind;
    w[1] = GetMonth();
    w[2] = week;
    w[3] = last;
    ChildJump(SCENE_TELOP);
}

void CSceneAdminScn::ShowStoryDayMenu() { ShowMenu(MENUPAGE_STORYDAY, 0); }

// The resume words are written before saving so that they are part of the slot; OnInit reads the
// same two to continue. The result of SaveSlot is passed on to the caller.
int CSceneAdminScn::SaveToSlot(int slot, int state, int step) {
    save_.SetWord(CGameFlag::kResumeStateWord, state);
    save_.SetWord(CGameFlag::kResumeStepWord, step);
    save_.SetSlot(slot);
    return save_.SaveSlot();
}

// ---- Calendar -------------------------------------------------------------------------------

void CSceneAdminScn::SetDate(int month, int day) {
    // A month off the calendar changes nothing, while a day out of range is pulled to the nearest
    // end: 31 June becomes 30 June.
    const int last = LastDay(month);
    if (last == 0) return;
    month_.Set(4, 7, 1);
    month_.value = month;
    month_.ended = false;
    // The day counter ends one past the month's last day.
    day_.Set(1, last + 1, 1);
    day_.value = day < 1 ? 1 : (day > last ? last : day);
    day_.ended = false;
    save_.SetWord(CGameFlag::kMonthWord, month_.Get());
    save_.SetWord(CGameFlag::kDayWord, day_.Get());
    // Comes last, as the code is looked up from the counters just set.
    save_.SetWord(CGameFlag::kDateCodeWord, GetDateCode());
}

void CSceneAdminScn::NextDay() {
    const int month = GetMonth();
    if (LastDay(month) == 0) return;
    // 30 April moves on to 1 May, but 31 July stays where it is, since the calendar has no August.
    if (GetDay() >= LastDay(month)) {
        if (month == 7) return;
        SetDate(month + 1, 1);
        return;
    }
    SetDate(month, GetDay() + 1);
}

int CSceneAdminScn::GetDateCode() const {
    struct SCode {
        int month, day, code;
    };
    static constexpr SCode kCodes[] = {{4, 13, 1}, {4, 27, 2}, {5, 11, 3}, {5, 25, 4}, {6, 8, 5},
                                       {6, 22, 6}, {7, 6, 7},  {7, 20, 8}, {7, 25, 9}, {7, 23, 100},
                                       {7, 24, 110}, {7, 26, 120}};
    // Only an exact date has a code: 20 July gives 8 and 21 July gives 0. The rows are not in date
    // order, so the search goes through them one by one.
    for (const SCode& c : kCodes)
        if (c.month == GetMonth() && c.day == GetDay()) return c.code;
    return 0;
}

// Also updates weekday_ as a side effect, which PlayScenario relies on. Off the calendar it
// returns 0 and weekday_ keeps its old value.
int CSceneAdminScn::GetWeekOfMonth() { return WeekOfMonth(GetMonth(), GetDay(), &weekday_); }

int CSceneAdminScn::WeekOfMonth(int month, int day, int* weekday) {
    // The weekday of the month's first day (1 April is a Monday, weekday 1).
    static constexpr int kFirst[4] = {1, 3, 6, 1};
    const int last = LastDay(month);
    // This check also protects the table below, whose index month - 4 is valid only for April to
    // July.
    if (last == 0 || day < 1 || day > last) return 0;
    const int first = kFirst[month - 4];
    *weekday = (first - 1 + day - 1) % 7 + 1;
    // Weeks run from Monday to Sunday, so the first may be short. May starts on weekday 3: the
    // 25th gives 26 / 7 + 1 = week 4, and its weekday is 26 % 7 + 1 = 6, a Saturday.
    return (day + first - 2) / 7 + 1;
}
