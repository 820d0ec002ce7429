/*
 * Settles the outcome of a match or quiz once, then plays it back. OnInit applies the stored
 * growth to skill_ and notes the old rooms, lets the growth rules change the record, then applies
 * the growth again for the new rooms. The two sets of values become the start and end of the
 * counters and markers. OnDraw draws and steps those, so the speed of the animation follows the
 * number of calls, and a left press goes through IsDone to Leave. Drawing writes nothing to the
 * record, so cutting the animation short cannot alter the result.
 */
#include "scenes/training/sidou_result.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_ids.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "scenes/training/sidou_panel.h"
#include "sound/se_loader.h"

namespace {

// Steps the gauge markers take from the old position to the new one, whatever the distance, so a
// large change moves faster than a small one.
constexpr int kMarkerSteps = 30;

}  // namespace

CSceneSidouResult::CSceneSidouResult() : skill_(new CCharaSkill) {}
CSceneSidouResult::~CSceneSidouResult() = default;

void CSceneSidouResult::OnInit() {
    using namespace sidou_panel;
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = sidou_panel::OpenSet(kSetKoumoku);
    status_set_ = sidou_panel::OpenSet(kSetStatus);
    kazu_ = sidou_panel::OpenSet(kSetKazu);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    const int32_t* w = GetSceneParam();
    chara_ = w[COACH_RESULT_PARAM_CHARA];
    // Any value other than the quiz's counts as a match, so mode_ holds one of two values from
    // here on.
    mode_ = w[COACH_RESULT_PARAM_MODE] == COACH_RESULT_QUIZ ? COACH_RESULT_QUIZ : COACH_RESULT_MATCH;
    chara_db_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    sidou_panel::LoadChara(chara_db_, chara_, tati_, *skill_);

    // A character the story holds no record of: shown without growth, nothing changes.
    _tagCharaStatus* s = status_ ? status_->GetStatus(chara_, 0) : nullptr;
    has_record_ = s != nullptr;
    _tagCharaStatus none;
    none.Clear(chara_);
    // rec is the cached record or the local blank one, so the code below needs no null test to
    // read growth. It may name a local and must not be kept after OnInit.
    _tagCharaStatus& rec = s ? *s : none;
    // This has to come before the outcome is applied: old_rooms must be read from the growth as it
    // was, and the practice calculation takes those rooms as input.
    skill_->ApplyGrowth(&rec.growth, rec.nBonusDirection);
    // Equal values are the default, so with no record the markers start and end at the same place.
    before_ = after_ = rec.growth;
    knowledge_max_ = false;
    level_up_ = false;
    won_ = false;
    needed_before_ = needed_after_ = 0;
    const growth::Rooms old_rooms = growth::RoomsOf(*skill_);
    if (mode_ == COACH_RESULT_MATCH) {
        CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
        if (sys) std::copy(std::begin(sys->coaching_counters), std::end(sys->coaching_counters), counters_);
        // A win means that character 0 heads the results; without the system flag it counts as not
        // won.
        won_ = sys && growth::TopResult(sys->results).chara == 0;
        if (s) {
            const growth::PracticeOutcome o = growth::ApplyPractice(*s, counters_, old_rooms, won_);
            before_ = o.before;
            after_ = o.after;
        }
    } else if (s) {
        const growth::QuizOutcome o = growth::ApplyQuiz(*s, w[COACH_RESULT_PARAM_SCORE], w[COACH_RESULT_PARAM_LEVEL]);
        before_ = o.before;
        after_ = o.after;
        knowledge_max_ = o.knowledge_max;
        level_up_ = o.level_up;
        needed_before_ = o.needed_before;
        needed_after_ = o.needed_after;
    } else {
        knowledge_max_ = true;  // nothing to count: the first click leaves
    }
    // In match mode both ends are still 0; the number shown there is worked out in OnDraw instead.
    countdown_ = CRootCounterS(needed_before_, needed_after_, 1);

    const int band = BandWidth(*status_set_);
    for (int i = 0; i < 4; ++i) {
        base_[i] = chara_skill::Base(*skill_, i + 1);
        CPlaneTransiter& m = markers_[size_t(i)];
        m = CPlaneTransiter();
        m.SetPlane(status_set_->GetPlane(21));
        // The marker travels from base plus old delta to base plus new delta. With base 50 and a
        // delta going from 3 to 5, it starts at the position for 53 and stops at the one for 55.
        m.GetCounterX()->Set(MarkerX(base_[i] + before_.anDelta[i], band), MarkerX(base_[i] + after_.anDelta[i], band),
                             kMarkerSteps);
        // Start and end are equal, so the marker slides sideways within its row: y is 228 for the
        // first gauge and 324 for the fourth.
        m.GetCounterY()->Set(228 + 32 * i, 228 + 32 * i, kMarkerSteps);
        m.GetCounterFade()->Set(256, 256, kMarkerSteps);
    }
    // Second application, now with the growth the outcome left in the record. skill_ keeps this
    // state, so the knowledge drawn later is the new one while the bars still run from the old
    // rooms.
    skill_->ApplyGrowth(&rec.growth, rec.nBonusDirection);
    const growth::Rooms new_rooms = growth::RoomsOf(*skill_);
    for (size_t i = 0; i < 4; ++i) {
        lower_[i] = CRootCounterS(old_rooms.lower[i], new_rooms.lower[i], -2);
        upper_[i] = CRootCounterS(old_rooms.upper[i], new_rooms.upper[i], -2);
    }
    bars_moving_ = true;
    wait_ = CRootCounterS(0, 0, 1);
    slide_ = CRootCounterS(0, 0, 1);
    if (mode_ == COACH_RESULT_QUIZ && !knowledge_max_) {
        if (level_up_) {
            level_picture_ = CPlaneTransiter();
            level_picture_.SetPlane(status_set_->GetPlane(52));
            level_picture_.GetCounterX()->Set(44, 44, 5);
            level_picture_.GetCounterY()->Set(600, 196, 5);
            level_picture_.GetCounterFade()->Set(1, 255, 1);
            wait_ = CRootCounterS(0, 40, 1);
            // On a level-up the bars stand still until DrawExperience has counted wait_ to 40 and
            // the picture is gone.
            bars_moving_ = false;
            CSELoader* sounds = app ? app->GetSystemSELoader() : nullptr;
            if (sounds && !sounds->IsPlaying(se::kLevelUp)) sounds->RequestPlay(se::kLevelUp);
        } else {
            wait_ = CRootCounterS(0, 10, 1);
            slide_ = CRootCounterS(340, 0, 30);
        }
    }
    tick_ = CRootCounter(0, 30, 2);
    done_ = false;
    left_ = false;
}

bool CSceneSidouResult::IsDone() const {
    // The lower room of the first gauge speaks for the whole match animation; the other bars and
    // the markers are not asked.
    if (mode_ == COACH_RESULT_MATCH) return lower_[0].Get() == lower_[0].end;
    if (knowledge_max_) return true;
    // Without a level-up the number panel having slid into place is enough. With one, the
    // count-down must have reached its end.
    return (!level_up_ && slide_.Get() == 0) || countdown_.Get() == needed_after_;
}

void CSceneSidouResult::DrawExperience(CPlaneBase* plane) {
    if (level_up_) {
        wait_.Inc(true);
        level_picture_.StepForward();
        // The level picture is drawn while wait_ is below 40; from then on the bars are released
        // and no number panel follows.
        if (wait_.Get() < 40) level_picture_.OnDraw(plane);
        else bars_moving_ = true;
        return;
    }
    wait_.Inc(true);
    if (wait_.Get() < 10) return;
    slide_.Inc(true);
    // v is the height still to fall and is subtracted from each y. The first picture would be at
    // -244 for v = 340 and comes to rest at 96 for v = 0.
    const int v = slide_.Get();
    if (CDIB32* p = status_set_->GetPlane(49)) plane->BltNatural(p, 32, 96 - v);
    // There is room for two digits. 42 draws pictures 43 and 41; 7 leaves the tens place empty.
    const int n = std::clamp(countdown_.Get(), 0, 99);
    if (n >= 10)
        if (CDIB32* d = status_set_->GetPlane(39 + n / 10)) plane->BltNatural(d, 168, 152 - v);
    if (CDIB32* d = status_set_->GetPlane(39 + n % 10)) plane->BltNatural(d, 288, 152 - v);
    if (CDIB32* p = status_set_->GetPlane(50)) plane->BltNatural(p, 304, 308 - v);
}

void CSceneSidouResult::Leave() {
    // Set before the scene change, so a further OnDraw returns without drawing or leaving a second
    // time.
    left_ = true;
    int32_t* w = GetSceneParam();
    if (mode_ == COACH_RESULT_QUIZ && level_up_ && after_.nKnowledge >= chara_skill::kMaxKnowledge && GetSceneControl()) {
        // The bonus scene reads its character from this word in OnInit, so it must be written
        // before the jump.
        w[0] = chara_;
        GetSceneControl()->JumpScene(SCENE_SIDOUUP);
        return;
    }
    ReturnScene();
}

int CSceneSidouResult::OnDraw(CPlaneBase* plane) {
    using namespace sidou_panel;
    if (left_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* t = koumoku_->GetPlane(mode_ == COACH_RESULT_QUIZ ? 35 : 22)) plane->BltNatural(t, 8, 8);
    sidou_panel::DrawTati(plane, tati_);

    DrawPanel(plane, *status_set_, *kazu_, chara_skill::Growth(*skill_).nKnowledge);
    const int band = BandWidth(*status_set_);
    for (size_t i = 0; i < 4; ++i) {
        const int row = int(i);
        // Drawn before the counters step, so the first frame shows the old rooms.
        DrawRow(plane, *status_set_, row, base_[i], lower_[i].Get(), upper_[i].Get());
        if (bars_moving_) {
            lower_[i].Inc(true);
            upper_[i].Inc(true);
        }
        // A half-faded mark stays at the old position under the moving one, which makes the change
        // readable after the animation.
        if (CDIB32* m = status_set_->GetPlane(21))
            plane->BltNaturalFade(m, MarkerX(base_[i] + before_.anDelta[i], band), RowY(row) + 4, 128);
        markers_[i].StepForward();
        markers_[i].OnDraw(plane);
    }
    // A match shows the experience still needed as a fixed number, at most 99. At full knowledge
    // there is no next level and the panel is left out.
    if (mode_ == COACH_RESULT_MATCH && after_.nKnowledge < chara_skill::kMaxKnowledge) {
        if (CDIB32* p = status_set_->GetPlane(51)) plane->BltNatural(p, 256, 144);
        const int n = std::min(growth::NeededExperience(after_), 99);
        if (n >= 10)
            if (CDIB32* d = kazu_->GetPlane(n / 10)) plane->BltNatural(d, 282, 164);
        if (CDIB32* d = kazu_->GetPlane(n % 10)) plane->BltNatural(d, 294, 164);
    }
    if (mode_ == COACH_RESULT_QUIZ && !knowledge_max_) DrawExperience(plane);
    tick_.IncLoop();
    // The count-down advances when tick_ wraps to its start, not on each call, which keeps the
    // numbers slow enough to read.
    if (mode_ == COACH_RESULT_QUIZ && tick_.Get() == tick_.start) countdown_.Inc(true);

    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (mouse && mouse->IsPushLButton()) {
        // Asked on a press alone. A press that comes too early is dropped, not remembered, so the
        // player has to click again once the animation is done.
        done_ = done_ || IsDone();
        if (done_ || knowledge_max_) Leave();
    }
    return 0;
}
