/*
 * Applies the outcome of a pair-coaching match on entry, then shows it as a running number. OnInit
 * takes the pair and the win from the system flag's results, changes the status records and
 * prepares pictures and counter; OnDraw shows what it left and steps the counter on each call.
 * OnInit has to run first, because OnDraw uses the plane sets without testing them for null.
 */
#include "scenes/training/sidou_pair_result.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/system_flag.h"
#include "scenes/training/sidou_panel.h"

CSceneSidouPairResult::CSceneSidouPairResult() = default;
CSceneSidouPairResult::~CSceneSidouPairResult() = default;

void CSceneSidouPairResult::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = sidou_panel::OpenSet(sidou_panel::kSetKoumoku);
    status_set_ = sidou_panel::OpenSet(sidou_panel::kSetStatus);
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    CCharaManager* db = app ? app->GetCharaManager().Get() : nullptr;
    CCharaStatusManager* status = app ? app->GetCharaStatusManager().Get() : nullptr;
    left_ = false;
    won_ = false;
    pair_ = growth::Pair();
    before_ = after_ = 0;
    if (sys) {
        pair_ = growth::PairOf(sys->results);
        won_ = growth::PairWon(sys->results, sys->seats[0].chara, sys->seats[2].chara);
    }
    // ApplyPair changes the records, so the old compatibility has to be read before it and the new
    // one after. Without a status manager both stay 0.
    if (status) {
        before_ = status->GetCompatibility(pair_.first, 0, pair_.second, 0);
        // Records the story does not hold are left out (GetStatus answers null for them).
        growth::ApplyPair(pair_, won_, sys ? sys->coaching_counters[4] : 0, status->GetStatus(pair_.first, 0),
                          status->GetStatus(pair_.second, 0));
        after_ = status->GetCompatibility(pair_.first, 0, pair_.second, 0);
    }
    const int form = won_ ? 1 : 0;
    for (size_t j = 0; j < 2; ++j) {
        // Released first so that a slot without a character stays empty; OnDraw skips a picture of
        // width 0.
        tati_[j].Release();
        // Kind 0 shows the partner; kind 1 the first (left of centre) and the second.
        const int c = pair_.kind == 1 ? (j == 0 ? pair_.first : pair_.second) : (j == 0 ? pair_.second : -1);
        if (c < 0 || !db) continue;
        sidou_panel::LoadPicture(tati_[j], db->GetTatiFileName(c, form));
    }
    count_ = CRootCounterS(before_, after_, -10);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

int CSceneSidouPairResult::OnDraw(CPlaneBase* plane) {
    if (left_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    for (size_t j = 0; j < 2; ++j) {
        int w = 0, h = 0;
        tati_[j].GetSize(&w, &h);
        // Slot 0 is centred on x = 480, slot 1 on x = 160: pictures 200 wide go at 380 and 60.
        if (w > 0) plane->BltNatural(&tati_[j], 480 - 320 * int(j) - w / 2, 0);
    }
    if (CDIB32* p = status_set_->GetPlane(28)) plane->BltNatural(p, 256, 152);
    // 100 has a plane of its own. Otherwise the digits index the planes: 73 draws plane 7 at 287
    // and plane 3 at 321, and 7 draws only the ones.
    const int v = std::clamp(count_.Get(), 0, 100);
    if (v == 100) {
        if (CDIB32* p = status_set_->GetPlane(55)) plane->BltNatural(p, 272, 198);
    } else {
        if (v >= 10)
            if (CDIB32* d = status_set_->GetPlane(v / 10)) plane->BltNatural(d, 287, 198);
        if (CDIB32* d = status_set_->GetPlane(v % 10)) plane->BltNatural(d, 321, 198);
    }
    if (CDIB32* p = status_set_->GetPlane(56)) plane->BltNatural(p, 353, 232);
    if (CDIB32* p = koumoku_->GetPlane(25)) {
        if (pair_.kind == 1) plane->BltNatural(p, 208, 368);
        else plane->BltNatural(p, 16, 16);
    }
    count_.Inc(true);
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    // A press is ignored until the counter stands at after_.
    if (count_.Get() == after_ && mouse && mouse->IsPushLButton()) {
        left_ = true;
        ReturnScene();
    }
    return 0;
}
