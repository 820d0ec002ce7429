/*
 * Gives a table game its surroundings: the frame loop, picture sets, buttons, input, sound and
 * talk. OnDraw keeps the plane as the drawing target and lets the derived scene run one frame; on
 * the frame that ends the game it stores the results and returns. LoadSets builds the canvas over
 * the picture sets, and CreateButtons ties the buttons to one of the same sets. PollButton then
 * draws a button and reads its click in one call. Without a mouse or a talk, the queries answer
 * with defaults.
 */
#include "scenes/table/table_scene.h"

#include <utility>

#include "frame/clock.h"
#include "frame/rand.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "scenes/table/table_core.h"

CTableScene::CTableScene(TableSceneOptions options) : options_(std::move(options)) {}
CTableScene::~CTableScene() = default;

int CTableScene::OnDraw(CPlaneBase* plane) {
    if (done_) return 0;
    // PollButton and DrawTalk draw to target_, so it must be set before RunTable.
    target_ = plane;
    if (canvas_) canvas_->SetTarget(plane);
    if (!RunTable()) return 0;
    done_ = true;
    StoreResults();
    ReturnScene();
    return 0;
}

// Unlike the normal end in OnDraw, this stores no results.
void CTableScene::Leave() {
    done_ = true;
    ReturnScene();
}

void CTableScene::LoadSets(const int config[TSET_COUNT], CLoadCacheListener* yaku) {
    CPlaneCanvas::Sets ptrs{};
    for (int i = 0; i < TSET_COUNT; ++i) {
        // A set that is not used stays null in the list the canvas gets.
        if (config[i] < 0) continue;
        sets_[i].Set(CApp::GetConfigPath(config[i]));
        if (i != TSET_BG) sets_[i].SetColorKey(0, 255, 0);
        ptrs[size_t(i)] = &sets_[i];
    }
    sets_[TSET_SYAKU].SetListener(smart_ptr<CLoadCacheListener>(yaku));
    canvas_ = std::make_unique<CPlaneCanvas>(ptrs, &table_picture_);
}

void CTableScene::CreateButtons(int set, const ButtonPlace* places, int count, int image_offset) {
    CApp* app = GetApp();
    // The set is a member of this scene, so this pointer must not own it. The same holds for the
    // pointer given to each button below, whose listener belongs to listeners_.
    smart_ptr<CPlaneLoaderBasePre> pictures(&sets_[set], false);
    button_count_ = count < kMaxButtons ? count : kMaxButtons;
    for (int i = 0; i < button_count_; ++i) {
        listeners_[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        listeners_[i]->SetPlaneLoader(pictures, places[i].base);
        listeners_[i]->SetType(CGUINormalButtonListener::kTransiter2);
        listeners_[i]->SetImageOffset(image_offset);
        buttons_[i].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[i].Get(), false));
        if (app) buttons_[i].SetMouse(app->GetMouseShared());
        buttons_[i].SetXY(places[i].x, places[i].y);
    }
}

void CTableScene::LoadTablePicture(const char* suffix, uint32_t seed) {
    const int mode = GetApp() ? GetApp()->GetSystemFlag()->GetWord(CSystemFlag::kGameModeWord) : 0;
    table_app::LoadTablePicture(table_picture_, mode, suffix, seed);
}

void CTableScene::LoadSkills(CCharaSkill skills[4], const _tagSeat seats[4], int first, bool grown) {
    CApp* app = GetApp();
    CCharaManager* db = app ? app->GetCharaManager().Get() : nullptr;
    // Without the character manager the skills stay as the caller passed them.
    if (!db) return;
    CCharaStatusManager* status = app->GetCharaStatusManager().Get();
    for (int s = first; s < 4; ++s) table_app::LoadSeatSkill(skills[s], seats[s], grown, *db, status);
}

void CTableScene::SetCompatibility(CTableBase& table) {
    CCharaStatusManager* status = GetApp() ? GetApp()->GetCharaStatusManager().Get() : nullptr;
    // The function keeps the status pointer and a reference to the table, so both must outlive its
    // use. It reads the seats at each call, and answers 50 when there are no status records.
    table.SetCompatibility([status, &table](int a, int b) {
        if (!status) return 50;
        const _tagSeat* s = table.Seats();
        return status->GetCompatibility(s[a].chara, s[a].variant, s[b].chara, s[b].variant);
    });
}

void CTableScene::PlaySE(int n) { table_app::PlaySE(*this, n); }
void CTableScene::PlaySEIfIdle(int n) { table_app::PlaySEIfIdle(*this, n); }
void CTableScene::PlaySELoop(int n) { table_app::PlaySELoop(*this, n); }
void CTableScene::StopSE(int n) { table_app::StopSE(*this, n); }
bool CTableScene::IsSEPlaying(int n) { return table_app::IsSEPlaying(*this, n); }
void CTableScene::FlushSE() { table_app::FlushSE(*this); }
void CTableScene::ReleaseSE() { table_app::ReleaseSE(*this); }
void CTableScene::PlayBGM(int n) { table_app::PlayBGM(*this, n); }
void CTableScene::StopBGM() { table_app::StopBGM(*this); }

void CTableScene::GetMouse(int& x, int& y) {
    // Without a mouse both stay -1, which CMajanTable::HitTestHand takes as off the hand.
    x = y = -1;
    if (CMouseEx* m = CBaseScene::GetMouse()) m->GetXY(x, y);
}
bool CTableScene::IsPushL() {
    CMouseEx* m = CBaseScene::GetMouse();
    return m && m->IsPushLButton();
}
bool CTableScene::IsPullL() {
    CMouseEx* m = CBaseScene::GetMouse();
    return m && m->IsPullLButton();
}
void CTableScene::ResetInput() {
    if (GetApp()) GetApp()->ResetInput();
}

bool CTableScene::PollButton(int i, int image_offset) {
    // A button that was not created, or has no plane to draw on, reads as unclicked.
    if (i < 0 || i >= button_count_ || !listeners_[i].Get() || !target_) return false;
    listeners_[i]->SetImageOffset(image_offset);
    buttons_[i].OnDraw(target_);
    return listeners_[i]->IsLClick();
}

void CTableScene::PushTalk(int event, int flag, int speaker, int target) {
    table_app::PushTalk(talk_.get(), options_.on_talk, event, flag, speaker, target);
}
void CTableScene::UpdateTalk() {
    if (talk_) talk_->UpdateTalk();
}
// A missing talk counts as empty and finished, so a table that waits for the talk is not held up.
bool CTableScene::IsTalkQueueEmpty() { return !talk_ || talk_->IsQueueEmpty(); }
bool CTableScene::IsTalkFinished() { return !talk_ || talk_->IsFinished(); }
void CTableScene::PopFinished() {
    if (talk_) talk_->PopFinished();
}
void CTableScene::DrawTalk() {
    if (talk_ && target_) talk_->Draw(target_);
}
void CTableScene::SeedTalk(uint32_t seed) {
    if (!talk_) return;
    auto rand = std::make_unique<CRand>();
    rand->SetSeed(seed);
    talk_->SetRand(std::move(rand));
}

// A clock given in the options replaces the real one.
uint32_t CTableScene::Ticks() { return options_.ticks ? options_.ticks() : ClockNow(); }
