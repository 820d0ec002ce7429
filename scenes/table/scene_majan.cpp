/*
 * Runs the playing table as a scene of the game. OnInit joins the application's pictures, seats,
 * rules and characters to a CMajanTable, which calls back into the scene through ITableHost for
 * talk, nested screens and the results' background. RunTable moves the table on by one frame and
 * tells when the game is over; StoreResults then carries its outcome into the play state and the
 * saved statistics.
 */
#include "scenes/table/scene_majan.h"

#include <cstring>
#include <utility>

#include "frame/app_base.h"
#include "frame/clock.h"
#include "frame/rand.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "scenes/table/table_app.h"
#include "scenes/table/taikyoku.h"

CSceneMajan::CSceneMajan(TableSceneOptions options) : CTableScene(std::move(options)) {}
CSceneMajan::~CSceneMajan() = default;

// Returns true once the table may go on. Until then each call draws the talk, and only a click
// moves it forward.
bool CSceneMajan::WaitTalk() {
    if (!talk_ || talk_->IsFinished()) return true;
    talk_->Draw(target_);
    if (!IsPullL()) return false;
    ResetInput();
    talk_->PopFinished();
    // Popping can end the current talk while other events are still queued. The next one is
    // started here, and the queue test below keeps the table waiting as long as any remain.
    if (talk_->IsFinished() && !talk_->IsQueueEmpty()) talk_->UpdateTalk();
    return talk_->IsQueueEmpty();
}

void CSceneMajan::ReportError(const std::string& sjis) {
    // "ヌピラ"
    ShowMessageBox("\x83\x6B\x83\x73\x83\x89", sjis.c_str());
}

// Seeds a fresh generator from the clock. With an empty group_list the current group is kept, as
// there is nothing to index, but the index is still drawn anew.
bool CSceneMajan::PickResultsBackground() {
    CBGChanger* bg = GetApp() ? GetApp()->GetBGChanger() : nullptr;
    if (!bg) return false;
    CRand r;
    r.SetSeed(Ticks());
    if (!bg->group_list.empty()) bg->group = bg->group_list[r.Get(uint32_t(bg->group_list.size()))];
    bg->index = int(r.Get(6));
    bg->SetStatic(1);
    return true;
}

void CSceneMajan::DrawResultsBackground() {
    CBGChanger* bg = GetApp() ? GetApp()->GetBGChanger() : nullptr;
    if (bg && target_) bg->OnDraw(target_);
}

// Returns true while a nested screen holds the table. The emptiness test follows the drawing, so
// the call in which the screen closes already lets the table go on.
bool CSceneMajan::RunNested() {
    // A requested screen that has not started yet holds the table too.
    if (nested_.IsIdle()) return false;
    nested_.OnDraw(target_);
    return !nested_.IsEmpty();
}

// TakeSlotChoice reads its answer from these same two words, so both are overwritten before the
// jump and no earlier answer carries over.
void CSceneMajan::StartSlotChoice() {
    int32_t* words = nested_.GetSceneParam();
    words[0] = 2;
    words[1] = 0;
    nested_.JumpScene(SCENE_DATA);
}

int CSceneMajan::TakeSlotChoice() {
    const int32_t* words = nested_.GetSceneParam();
    // A cancelled choice (or a screen that answers the cancel word) chooses nothing.
    return words[1] == PARAM_CANCEL ? -1 : words[0];
}

// The order matters: the table is created first, then given its seats, rules, names and skills,
// and StartGame comes last because the game begins with whatever has been set by then. Without an
// application the table is still built, but gets nothing from the play state.
void CSceneMajan::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    if (app) nested_.SetSceneFactory(app->GetSceneControl()->GetSceneFactory());
    LoadSets(kConfigSets, new CLoadCacheListenerYakuM);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    CTableScene::LoadTablePicture("", ClockNow());
    // Set before table_ exists, and the drawer uses table_ unchecked, so no face may be drawn
    // until the table is created below.
    canvas_->SetFaceDrawer([this](CPlaneBase* target, int seat, int expression, int x, int y, bool) {
        CApp* a = GetApp();
        CCharaManager* db = a ? a->GetCharaManager().Get() : nullptr;
        if (db) db->DrawFace(target, x, y, table_->Seat(seat & 3).chara, expression, 0, table_->Seat(seat & 3).variant);
    });
    table_ = std::make_unique<CMajanTable>(static_cast<ITableHost*>(this), canvas_.get());
    CMajanTable& t = *table_;
    if (options_.computer_seat0) t.LetComputerPlaySeat0();
    // Without scene parameters the game is not pair play and the table mode is 0.
    const int32_t* words = GetSceneParam();
    t.SetPairPlay(words && words[MATCH_PARAM_PAIR] != 0);
    const int table_mode = words ? words[MATCH_PARAM_TABLEMODE] : 0;
    t.SetMusicSet(MusicSetOfTableMode(table_mode));
    std::string hero;
    if (app) {
        CSystemFlag* sys = app->GetSystemFlag();
        t.SetUpSeats(sys->seats);
        t.SetCoaching(table_mode == 1, sys->coaching_style);
        t.SetGameMode(sys->GetWord(CSystemFlag::kGameModeWord));
        // The rule choice of the play state, turned into the engine's rules at the game's start.
        t.SetRules(sys->rule_preset, sys->rule_switches);
        CCharaManager* db = app->GetCharaManager().Get();
        // The play state's name wins; the character database is asked only when that is empty.
        hero = sys->hero_name;
        if (db && hero.empty()) hero = db->GetHeroName();
        t.SetNames(hero, [db](int chara, std::string& name, int& face) {
            if (const _tagChara* e = db ? db->GetChara(chara) : nullptr) {
                name = e->strName;
                face = e->nFaceSet;
            }
            // The hero's faces are the set of its name code.
            if (chara == 0 && db) face = db->GetNameCode();
        });
        SetCompatibility(t);
    } else {
        t.SetCoaching(table_mode == 1, 0);
    }
    // Reads the table's seats, so it must come after SetUpSeats.
    LoadSkills(t.SeatSkills(), t.Seats(), 1, table_mode != 2);
    talk_ = std::make_unique<CCharaTalk>();
    if (app) talk_->SetCharaManager(app->GetCharaManager().Get());
    talk_->SetBalloonPlanes(&sets_[TSET_SERIFU]);
    talk_->SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{hero}));
    talk_->SetSpeakers(CCharaTalk::kModeTable, t.PairPlay() ? 1 : 0, t.Seats());
    CreateButtons(TSET_HAI_BUTTON, kButtons, 8, 1);
    t.StartGame();
}

// The results are stored for every game, the statistics only when the table names a target. A
// coached partner's counters are copied before the status manager is checked, so they are kept
// even without one.
void CSceneMajan::StoreResults() {
    CApp* app = GetApp();
    if (!app) return;
    CSystemFlag* sys = app->GetSystemFlag();
    table_->StoreResults(sys->results);
    CCharaStatusManager* status = app->GetCharaStatusManager().Get();
    const CMajanTable::StatsTarget target = table_->GetStatsTarget();
    if (target == CMajanTable::STATS_COACHED_PARTNER)
        for (int i = 0; i < 5; ++i) sys->coaching_counters[i] = table_->CoachingCounter(i);
    if (target == CMajanTable::STATS_NONE || !status) return;
    // The record belongs to the character in seat 2 when a partner was coached, otherwise to
    // character 0, the hero.
    const int chara = target == CMajanTable::STATS_COACHED_PARTNER ? table_->Seat(2).chara : 0;
    _tagCharaStatus* rec = status->GetStatus(chara, 0);
    if (!rec) return;
    int32_t* block = target == CMajanTable::STATS_HERO_PAIR ? rec->anPairPlayData : rec->anPlayData;
    // The record holds a bare int32 array while Accumulate belongs to CPlayData, so the old totals
    // are copied out, added to and copied back before saving. Both blocks of the record must be at
    // least as long as sum.anData.
    CPlayData sum;
    std::memcpy(sum.anData, block, sizeof sum.anData);
    sum.Accumulate(table_->Game().GetPlayData(0));
    std::memcpy(block, sum.anData, sizeof sum.anData);
    status->SaveStatus(rec);
}

// Returns true when the game is over; before OnInit has made a table it returns false.
bool CSceneMajan::RunTable() {
    if (!table_) return false;
    table_->OnFrame();
    return table_->IsOver();
}

namespace {
CBaseScene* Majan(int) { return new CSceneMajan; }
}  // namespace

void RegisterTableScenes() { CMySceneFactory::SetCreator(SCENE_MAJAN, Majan); }
