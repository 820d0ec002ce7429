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
#include "scenes/table/rule_setup.h"
#include "scenes/table/table_app.h"
#include "scenes/table/taikyoku.h"

CSceneMajan::CSceneMajan(TableSceneOptions options) : options_(std::move(options)) {}
CSceneMajan::~CSceneMajan() = default;

void CSceneMajan::PlaySE(int n) { table_app::PlaySE(*this, n); }
void CSceneMajan::PlaySEIfIdle(int n) { table_app::PlaySEIfIdle(*this, n); }
void CSceneMajan::PlaySELoop(int n) { table_app::PlaySELoop(*this, n); }
void CSceneMajan::StopSE(int n) { table_app::StopSE(*this, n); }
bool CSceneMajan::IsSEPlaying(int n) { return table_app::IsSEPlaying(*this, n); }
void CSceneMajan::FlushSE() { table_app::FlushSE(*this); }
void CSceneMajan::PlayBGM(int n) { table_app::PlayBGM(*this, n); }
void CSceneMajan::StopBGM() { table_app::StopBGM(*this); }
void CSceneMajan::GetMouse(int& x, int& y) {
    x = y = -1;
    if (CMouseEx* m = CBaseScene::GetMouse()) m->GetXY(x, y);
}
bool CSceneMajan::IsPushL() {
    CMouseEx* m = CBaseScene::GetMouse();
    return m && m->IsPushLButton();
}
bool CSceneMajan::IsPullL() {
    CMouseEx* m = CBaseScene::GetMouse();
    return m && m->IsPullLButton();
}
void CSceneMajan::ResetInput() {
    if (GetApp()) GetApp()->ResetInput();
}
bool CSceneMajan::PollButton(int i, int image_offset) {
    if (i < 0 || i >= 8 || !listeners_[i].Get() || !target_) return false;
    listeners_[i]->SetImageOffset(image_offset);
    buttons_[i].OnDraw(target_);
    return listeners_[i]->IsLClick();
}

void CSceneMajan::PushTalk(int event, int flag, int speaker, int target) {
    table_app::PushTalk(talk_.get(), options_.on_talk, event, flag, speaker, target);
}
void CSceneMajan::UpdateTalk() {
    if (talk_) talk_->UpdateTalk();
}
bool CSceneMajan::IsTalkQueueEmpty() { return !talk_ || talk_->IsQueueEmpty(); }

bool CSceneMajan::WaitTalk() {
    if (!talk_ || talk_->IsFinished()) return true;
    talk_->Draw(target_);
    if (!IsPullL()) return false;
    ResetInput();
    talk_->PopFinished();
    if (talk_->IsFinished() && !talk_->IsQueueEmpty()) talk_->UpdateTalk();
    return talk_->IsQueueEmpty();
}

void CSceneMajan::SeedTalk(uint32_t seed) {
    if (!talk_) return;
    auto rand = std::make_unique<CRand>();
    rand->SetSeed(seed);
    talk_->SetRand(std::move(rand));
}

uint32_t CSceneMajan::Ticks() { return options_.ticks ? options_.ticks() : ClockNow(); }

void CSceneMajan::ReportError(const std::string& sjis) {
    // "ヌピラ"
    ShowMessageBox("\x83\x6B\x83\x73\x83\x89", sjis.c_str());
}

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

bool CSceneMajan::RunNested() {
    if (nested_.IsEmpty()) return false;
    nested_.OnDraw(target_);
    return !nested_.IsEmpty();
}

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

void CSceneMajan::LoadTablePicture() {
    const int mode = GetApp() ? GetApp()->GetSystemFlag()->GetWord(CSystemFlag::kGameModeWord) : 0;
    table_app::LoadTablePicture(table_picture_, mode, "", ClockNow());
}

void CSceneMajan::LoadSkills() {
    CApp* app = GetApp();
    CCharaManager* db = app ? app->GetCharaManager().Get() : nullptr;
    if (!db) return;
    CCharaStatusManager* status = app->GetCharaStatusManager().Get();
    for (int s = 1; s < 4; ++s)
        table_app::LoadSeatSkill(table_->skills[s], table_->seats[s], table_->table_mode != 2, *db, status);
}

void CSceneMajan::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    if (app) nested_.SetSceneFactory(app->GetSceneControl()->GetSceneFactory());
    for (int i = 0; i < TSET_COUNT; ++i) {
        if (kConfigSets[i] < 0) continue;
        sets_[i].Set(CApp::GetConfigPath(kConfigSets[i]));
        if (i != TSET_BG) sets_[i].SetColorKey(0, 255, 0);
    }
    sets_[TSET_SYAKU].SetListener(smart_ptr<CLoadCacheListener>(new CLoadCacheListenerYakuM));
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    LoadTablePicture();
    CPlaneCanvas::Sets ptrs{};
    for (int i = 0; i < TSET_COUNT; ++i)
        if (kConfigSets[i] >= 0) ptrs[size_t(i)] = &sets_[i];
    canvas_ = std::make_unique<CPlaneCanvas>(ptrs, &table_picture_);
    canvas_->SetFaceDrawer([this](CPlaneBase* target, int seat, int expression, int x, int y, bool) {
        CApp* a = GetApp();
        CCharaManager* db = a ? a->GetCharaManager().Get() : nullptr;
        if (db) db->DrawFace(target, x, y, table_->seats[seat & 3].chara, expression, 0, table_->seats[seat & 3].variant);
    });
    table_ = std::make_unique<CMajanTable>(static_cast<ITableHost*>(this), canvas_.get());
    CMajanTable& t = *table_;
    const int32_t* words = GetSceneParam();
    t.pair_play = words && words[MATCH_PARAM_PAIR] != 0;
    t.table_mode = words ? words[MATCH_PARAM_TABLEMODE] : 0;
    t.practical = t.table_mode == 1;
    t.bgm_set = MusicSetOfTableMode(t.table_mode);
    if (app) {
        CSystemFlag* sys = app->GetSystemFlag();
        for (int s = 0; s < 4; ++s) {
            t.seats[s] = sys->seats[s];
            t.seats[s].seat_no = s;
        }
        t.hero_name = sys->hero_name;
        t.coaching_style = sys->coaching_style;
        t.game_mode = sys->GetWord(CSystemFlag::kGameModeWord);
        // The rule choice of the play state, turned into the engine's rules at the game's start.
        t.rule_preset = sys->rule_preset;
        t.setup_rule = [preset = sys->rule_preset, switches = sys->rule_switches](CMajanTable& table) {
            RuleSettings s;
            s.nBgmSet = table.bgm_set;
            SetupRule(preset, switches, table.game.rule, s);
            table.bgm_set = s.nBgmSet;
            table.tenpai_payment = s.bTenpaiPayment != 0;
            table.single_kyoku = s.bSingleKyoku != 0;
            table.special_mode = s.nSpecialMode;
        };
        CCharaManager* db = app->GetCharaManager().Get();
        t.identity = [db](int chara, std::string& name, int& face) {
            if (const _tagChara* e = db ? db->GetChara(chara) : nullptr) {
                name = e->strName;
                face = e->nFaceSet;
            }
            // The hero's faces are the set of its name code.
            if (chara == 0 && db) face = db->GetNameCode();
        };
        if (db && t.hero_name.empty()) t.hero_name = db->GetHeroName();
        CCharaStatusManager* status = app->GetCharaStatusManager().Get();
        t.compatibility = [status, &t](int a, int b) {
            if (!status) return 50;
            return status->GetCompatibility(t.seats[a].chara, t.seats[a].variant, t.seats[b].chara, t.seats[b].variant);
        };
    }
    LoadSkills();
    talk_ = std::make_unique<CCharaTalk>();
    if (app) talk_->SetCharaManager(app->GetCharaManager().Get());
    talk_->SetBalloonPlanes(&sets_[TSET_SERIFU]);
    talk_->SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{t.hero_name}));
    talk_->SetSpeakers(CCharaTalk::kModeTable, t.pair_play ? 1 : 0, t.seats);
    smart_ptr<CPlaneLoaderBasePre> buttons(&sets_[TSET_HAI_BUTTON], false);
    for (int i = 0; i < 8; ++i) {
        listeners_[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        listeners_[i]->SetPlaneLoader(buttons, kButtons[i].base);
        listeners_[i]->SetType(CGUINormalButtonListener::kTransiter2);
        listeners_[i]->SetImageOffset(1);
        buttons_[i].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[i].Get(), false));
        if (app) buttons_[i].SetMouse(app->GetMouseShared());
        buttons_[i].SetXY(kButtons[i].x, kButtons[i].y);
    }
    t.StartGame();
}

void CSceneMajan::StoreResults() {
    CApp* app = GetApp();
    if (!app) return;
    CSystemFlag* sys = app->GetSystemFlag();
    for (int i = 0; i < 4; ++i) sys->results[i] = table_->results[i];
    CCharaStatusManager* status = app->GetCharaStatusManager().Get();
    const CMajanTable::StatsTarget target = table_->GetStatsTarget();
    if (target == CMajanTable::STATS_COACHED_PARTNER)
        for (int i = 0; i < 5; ++i) sys->coaching_counters[i] = table_->counters[i];
    if (target == CMajanTable::STATS_NONE || !status) return;
    const int chara = target == CMajanTable::STATS_COACHED_PARTNER ? table_->seats[2].chara : 0;
    _tagCharaStatus* rec = status->GetStatus(chara, 0);
    if (!rec) return;
    int32_t* block = target == CMajanTable::STATS_HERO_PAIR ? rec->anPairPlayData : rec->anPlayData;
    CPlayData sum;
    std::memcpy(sum.anData, block, sizeof sum.anData);
    sum.Accumulate(table_->game.GetPlayData(0));
    std::memcpy(block, sum.anData, sizeof sum.anData);
    status->SaveStatus(rec);
}

int CSceneMajan::OnDraw(CPlaneBase* plane) {
    if (!table_ || done_) return 0;
    target_ = plane;
    canvas_->SetTarget(plane);
    table_->OnFrame();
    if (table_->IsOver()) {
        done_ = true;
        StoreResults();
        ReturnScene();
    }
    return 0;
}

namespace {
CBaseScene* Majan(int) { return new CSceneMajan; }
}  // namespace

void RegisterTableScenes() { CMySceneFactory::SetCreator(SCENE_MAJAN, Majan); }
